# The interruption tests start the real program.
add_dependencies(${target} quillet-tool)
target_compile_definitions(${target} PRIVATE QUILLET_TOOL_PROGRAM="$<TARGET_FILE:quillet-tool>")
