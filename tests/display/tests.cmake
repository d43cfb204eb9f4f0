# Extra display tests: the probe program headless, and with the SDL window under Xvfb.
if(TARGET quillet-shell-probe)
  add_test(NAME display_probe_headless
           COMMAND quillet-shell-probe --headless --frames 5)
  # Its own runtime folder: the single-instance lock must not meet another probe's.
  set(probe_runtime ${CMAKE_CURRENT_BINARY_DIR}/probe_runtime)
  file(MAKE_DIRECTORY ${probe_runtime})
  set_tests_properties(display_probe_headless PROPERTIES
    LABELS display PASS_REGULAR_EXPRESSION "frames=5 .*exit=close" TIMEOUT 60
    ENVIRONMENT "XDG_RUNTIME_DIR=${probe_runtime}")
  add_test(NAME display_sdl_smoke_xvfb
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/display/sdl_smoke.sh
                   $<TARGET_FILE:quillet-shell-probe>)
  set_tests_properties(display_sdl_smoke_xvfb PROPERTIES LABELS "display;xvfb" TIMEOUT 180
                       RESOURCE_LOCK xvfb)
endif()
