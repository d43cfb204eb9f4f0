// Recording: Record, the capture thread's handler and the voice gate.
#include "app/engine/block_io.h"
#include "app/engine/preferences.h"
#include "app/engine/run_controller.h"
#include "platform/files/find_file.h"

int RunController::OpenForRecording() {
    const char* path = engine_.path.c_str();
    if (engine_.stream.Open(path, "r+b")) return 1;
    // Only a file that does not exist yet is created: an existing recording that cannot be
    // opened for update is never truncated.
    platform::FindData existing;
    if (!platform::GetFileData(path, &existing) && engine_.stream.Open(path, "w+bx")) {
        engine_.InitHeader();
        engine_.stream.Flush();
        engine_.lengthSeconds = 0;
        SetPosition(0);
        return 2;
    }
    view_.ShowMessage("Record Error", "File is write protected!", kMessageOk);
    return 0;
}

int RunController::Record() {
    Stop(false);
    if (prefs_.timeStretch) view_.SwitchTimeStretchOff();
    if (!engine_.path.c_str()[0]) return 0;
    engine_.LoadHeader();
    const CodecParams& p = engine_.params();
    if (!waveIn_.Init(&captureClient_, 1, static_cast<uint16_t>(p.deviceBuffers),
                      static_cast<uint32_t>(p.deviceBufferBytes), 1,
                      static_cast<uint32_t>(p.sampleRate),
                      static_cast<uint16_t>(p.bitsPerSample))) {
        view_.ShowDeviceError("Unable to open wavein device");
        return 0;
    }
    int opened = OpenForRecording();
    if (!opened) return 0;
    if (opened == 1) {
        engine_.lengthSeconds = engine_.LengthSeconds();
        if (prefs_.append) {
            int32_t length = static_cast<int32_t>(engine_.lengthSeconds);
            engine_.ExtendToSecond(length);
            engine_.SeekToSecond(length);
        } else {
            double t = engine_.PositionSeconds();
            engine_.SetPositionSeconds(t);
            engine_.stream.Seek(engine_.TimeToOffset(t), platform::FileStream::kSet);
        }
    }
    writePosition_.store(engine_.stream.Tell());
    ResetCodecState(&engine_.codecState);
    writeFailed.store(0);
    // The state is set before the device starts, so that its first buffer is written.
    runState.store(kRunRecording);
    if (waveIn_.Start()) return 1;
    runState.store(kRunStopped);
    waveIn_.Close();
    engine_.stream.Close();
    ReportNoDevice("capture");
    view_.ShowDeviceError("Unable to open wavein device");
    return 0;
}

void RunController::CaptureHandler(int32_t notice) {
    if (notice == kWaveInStalled) {
        waveIn_.Resync();
        return;
    }
    if (notice != 0 && notice != kWaveInBufferReady) return;
    int16_t samples[kGroupSamples];
    if (!waveIn_.Read(samples, sizeof samples)) return;
    if (runState.load() != kRunRecording) return;  // paused: the audio is dropped
    if (!VoiceGate(samples, kGroupSamples)) return;
    platform::FileStream& stream = engine_.stream;
    // Each group goes to the file at once: a crash loses at most the group in hand.
    if (!WriteBlocks(stream, engine_.codec(), samples, kBlocksPerGroup, engine_.codecState) ||
        !stream.Flush()) {
        writeFailed.store(1);
        return;
    }
    writePosition_.store(stream.Tell());
}

int RunController::VoiceGate(const int16_t* samples, int32_t count) {
    int32_t level = PeakLevel(samples, static_cast<uint32_t>(count));
    voice.level.store(level);
    if (!voice.enabled.load()) return 1;
    if (level > voice.threshold.load()) {
        if (voice.countdown.load() <= 0) {
            voice.silent.store(1);
            return 0;
        }
        voice.countdown.store(voice.countdown.load() - count);
        voice.silent.store(0);
        return 1;
    }
    voice.countdown.store(voice.hangoverSamples.load());
    voice.silent.store(0);
    return 1;
}
