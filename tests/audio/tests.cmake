# WaveIn and WaveOut through the sdl backend with SDL's disk audio driver: capture reads a raw
# file, playback writes one.
add_test(NAME audio_wave_sdl_disk COMMAND quillet_audio_tests --gtest_filter=WaveSdlDisk.*)
set_tests_properties(audio_wave_sdl_disk PROPERTIES
  LABELS "audio;threaded"
  ENVIRONMENT "SDL_AUDIODRIVER=disk;SDL_DISKAUDIOFILEIN=${CMAKE_CURRENT_BINARY_DIR}/wave_sdl_disk_in.raw;SDL_DISKAUDIOFILE=${CMAKE_CURRENT_BINARY_DIR}/wave_sdl_disk_out.raw")
