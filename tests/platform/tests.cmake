# The sdl wave backend without any audio driver: counts are 0 and opening fails cleanly.
add_test(NAME platform_sdl_wave_without_driver
         COMMAND quillet_platform_tests --gtest_filter=SdlWaveWithoutDriver.*)
set_tests_properties(platform_sdl_wave_without_driver PROPERTIES
  LABELS "platform;threaded"
  ENVIRONMENT "SDL_AUDIODRIVER=quillet-no-such-driver")
