# Extra display tests: the probe program headless, and with the SDL window under Xvfb.
if(TARGET quillet-shell-probe)
  add_test(NAME display_probe_headless
           COMMAND quillet-shell-probe --headless --frames 5)
  set_tests_properties(display_probe_headless PROPERTIES
    LABELS display PASS_REGULAR_EXPRESSION "frames=5 .*exit=close" TIMEOUT 60)
  add_test(NAME display_sdl_smoke_xvfb
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/display/sdl_smoke.sh
                   $<TARGET_FILE:quillet-shell-probe>)
  set_tests_properties(display_sdl_smoke_xvfb PROPERTIES LABELS "display;xvfb" TIMEOUT 180)
endif()
