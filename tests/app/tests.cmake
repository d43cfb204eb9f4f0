# The app suite also starts the real program (kill and termination tests).
if(TARGET quillet)
  add_dependencies(${target} quillet)
  target_compile_definitions(${target} PRIVATE QUILLET_PROGRAM="$<TARGET_FILE:quillet>")
endif()
