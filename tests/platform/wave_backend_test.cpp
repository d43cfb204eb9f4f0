/*
 * Tests the backend registry and the output volume. Backends are created by exact name and one can
 * be installed as current; the volume packs a gain into 32 bits, and ApplyOutputVolume scales
 * samples in place. A last test checks that the SDL backend fails cleanly when no audio driver
 * works.
 */
#include "platform/wave/wave_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/wave/wave_service.h"
#include "wave_sink.h"

using namespace platform;

TEST(WaveService, ChoosesBackendsByName) {
    EXPECT_STREQ(CreateWaveBackend("sdl")->Name(), "sdl");
    EXPECT_STREQ(CreateWaveBackend("virtual")->Name(), "virtual");
    // Names are matched case-sensitively, and an unknown or null name gives no backend.
    EXPECT_EQ(CreateWaveBackend("Virtual"), nullptr);
    EXPECT_EQ(CreateWaveBackend(nullptr), nullptr);

    auto installed = CreateWaveBackend("virtual");
    SetWaveBackend(installed.get());
    EXPECT_EQ(&CurrentWaveBackend(), installed.get());
    // Clearing the installed backend makes CurrentWaveBackend return a different one.
    SetWaveBackend(nullptr);
    EXPECT_NE(&CurrentWaveBackend(), installed.get());
}

TEST(WaveBackend, KeepsTheOutputVolumeAndAppliesItAsAGain) {
    auto backend = CreateWaveBackend("virtual");
    uint32_t volume = 0;
    EXPECT_EQ(backend->GetOutputVolume(&volume), kWaveOk);
    // Before any change the volume reads as all ones, which is full level in both halves.
    EXPECT_EQ(volume, 0xFFFFFFFFu);
    backend->SetOutputVolume(0x80004000u);
    backend->GetOutputVolume(&volume);
    EXPECT_EQ(volume, 0x80004000u);

    WaveFormat mono;
    mono.channels = 1;
    mono.bitsPerSample = 16;
    int16_t samples[3] = {32767, -32768, 1000};
    // The expected values match sample × 0x7FFF / 0xFFFF truncated toward zero: 32767 gives 16383,
    // -32768 gives -16383 and 1000 gives 499.
    ApplyOutputVolume(reinterpret_cast<uint8_t*>(samples), sizeof samples, mono, 0x7FFF0000u);
    EXPECT_EQ(samples[0], 16383);
    EXPECT_EQ(samples[1], -16383);
    EXPECT_EQ(samples[2], 499);

    WaveFormat stereo8 = mono;
    stereo8.channels = 2;
    stereo8.bitsPerSample = 8;
    uint8_t bytes[2] = {255, 0};
    ApplyOutputVolume(bytes, 2, stereo8, 0x0000FFFFu);  // left full, right silent
    EXPECT_EQ(bytes[0], 255);
    // 8-bit samples are unsigned with 128 as silence. A zero gain therefore moves the right sample
    // from 0 to 128, while the left sample at full gain stays at 255.
    EXPECT_EQ(bytes[1], 128);
}

// Run by CTest with SDL_AUDIODRIVER naming a driver that does not exist: no devices, and
// opening fails cleanly instead of crashing.
TEST(SdlWaveWithoutDriver, HasNoDevicesAndOpeningFails) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // The test is skipped unless the environment names this particular missing driver.
    if (!driver || strcmp(driver, "quillet-no-such-driver") != 0) {
        GTEST_SKIP() << "runs under CTest's no-driver environment";
    }
    auto backend = CreateWaveBackend("sdl");
    EXPECT_EQ(backend->InputDeviceCount(), 0u);
    EXPECT_EQ(backend->OutputDeviceCount(), 0u);
    WaveSink sink;
    WaveFormat format;
    format.formatTag = kWaveFormatPcm;
    format.channels = 1;
    format.samplesPerSec = 8000;
    format.blockAlign = 2;
    format.avgBytesPerSec = 16000;
    format.bitsPerSample = 16;
    std::unique_ptr<WaveInDevice> in;
    std::unique_ptr<WaveOutDevice> out;
    EXPECT_NE(backend->OpenInput(0, format, sink.Id(), &in), kWaveOk);
    EXPECT_NE(backend->OpenOutput(0, format, sink.Id(), &out), kWaveOk);
    // A failed open must leave both device pointers empty.
    EXPECT_EQ(in, nullptr);
    EXPECT_EQ(out, nullptr);
}
