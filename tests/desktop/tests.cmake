# Tests of the installed-program view: the real program as processes (document hand-over,
# long recordings), and the audio helper that the end-to-end window tests use.
add_library(quillet_desktop_checks STATIC
            ${CMAKE_CURRENT_LIST_DIR}/audio_compare.cpp ${CMAKE_CURRENT_LIST_DIR}/program_process.cpp)
target_include_directories(quillet_desktop_checks PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quillet_desktop_checks PUBLIC quillet_platform)

add_executable(quillet-audio-check ${CMAKE_CURRENT_LIST_DIR}/audio_check.cpp)
target_link_libraries(quillet-audio-check PRIVATE quillet_desktop_checks)

if(TARGET quillet)
  file(GLOB desktop_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
  add_executable(quillet_desktop_tests ${desktop_test_sources})
  target_link_libraries(quillet_desktop_tests PRIVATE quillet_desktop_checks quillet_app
                        quillet_test_support GTest::gtest_main)
  add_dependencies(quillet_desktop_tests quillet)
  target_compile_definitions(quillet_desktop_tests PRIVATE QUILLET_PROGRAM="$<TARGET_FILE:quillet>")
  if(QUILLET_SANITIZE)
    # A sanitizer build of the program is too slow for 30 times real time.
    target_compile_definitions(quillet_desktop_tests PRIVATE QUILLET_SANITIZED_PROGRAM=1)
  endif()
  gtest_discover_tests(quillet_desktop_tests DISCOVERY_TIMEOUT 60 TEST_FILTER -LongRecording.*
                       PROPERTIES LABELS desktop)
  # Half an hour of audio at 30 times real time: alone, so that no other test holds up the
  # capture thread of a ring that holds only milliseconds at that speed.
  add_test(NAME desktop_long_recording
           COMMAND quillet_desktop_tests --gtest_filter=LongRecording.*)
  set_tests_properties(desktop_long_recording PROPERTIES LABELS desktop RUN_SERIAL TRUE
                       TIMEOUT 300)
endif()

# The .deb of a plain build (a sanitizer build is no package anyone installs).
if(TARGET quillet AND NOT QUILLET_SANITIZE)
  add_test(NAME desktop_deb_package
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_check.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(desktop_deb_package PROPERTIES LABELS desktop TIMEOUT 300
                       SKIP_RETURN_CODE 77)
endif()

# Asks an X window to close as a window manager would (the window tests run without one).
find_package(X11)
if(X11_FOUND)
  add_executable(quillet-x-close ${CMAKE_CURRENT_LIST_DIR}/x_close.cpp)
  target_link_libraries(quillet-x-close PRIVATE X11::X11)
endif()

# The real program in an SDL window under Xvfb, driven with xdotool.
if(TARGET quillet AND TARGET quillet-tool AND TARGET quillet-x-close)
  set(_window_programs $<TARGET_FILE:quillet> $<TARGET_FILE:quillet-tool>
                       $<TARGET_FILE:quillet-audio-check> $<TARGET_FILE:quillet-x-close>)
  add_test(NAME desktop_window_session
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_session.sh ${_window_programs}
                   ${CMAKE_CURRENT_LIST_DIR}/../fixtures/speech_8k.wav)
  add_test(NAME desktop_window_kill
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_kill.sh $<TARGET_FILE:quillet>
                   $<TARGET_FILE:quillet-tool> $<TARGET_FILE:quillet-audio-check>)
  add_test(NAME desktop_window_storage
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_storage.sh ${_window_programs})
  set_tests_properties(desktop_window_session desktop_window_kill desktop_window_storage PROPERTIES
                       LABELS "desktop;xvfb" TIMEOUT 240 SKIP_RETURN_CODE 77
                       # One X server at a time: xvfb-run instances started together can take the
                       # same display number, and the loser's clean-up removes the winner's socket.
                       RESOURCE_LOCK xvfb)
endif()
