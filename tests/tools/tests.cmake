# The tools suite also runs the contact sheet's command line and layout in-process.
if(TARGET quillet_contact_sheet)
  target_link_libraries(${target} PRIVATE quillet_contact_sheet)
endif()
# The interruption tests start the real program.
add_dependencies(${target} quillet-tool)
target_compile_definitions(${target} PRIVATE QUILLET_TOOL_PROGRAM="$<TARGET_FILE:quillet-tool>")
