// Playback and winding: Play, the worker and its pass, pause, rewind, fast forward, the jumps
// and the end and loop checks of each frame.
#include "app/engine/block_io.h"
#include "app/engine/preferences.h"
#include "app/engine/run_controller.h"

namespace {

// The worker's pass interval: it waits this long on its stop event between passes.
constexpr uint32_t kWorkerIntervalMs = 20;

}  // namespace

int RunController::Play() {
    if (runState.load() == kRunPlaying) return 1;
    Stop(false);
    if (!engine_.path.c_str()[0]) return 0;
    engine_.LoadHeader();
    if (!engine_.stream.Open(engine_.path.c_str(), "rb")) return 0;
    engine_.lengthSeconds = engine_.LengthSeconds();
    levels.Reset();
    double t = engine_.PositionSeconds();
    if (t >= static_cast<double>(engine_.lengthSeconds)) t = 0;
    const RecHeader& header = engine_.header;
    if (LoopActive() && (t < header.loopStart || t > header.loopEnd)) {
        engine_.SeekToSecond(header.loopStart);
    } else {
        engine_.SetPositionSeconds(t);
        engine_.stream.Seek(engine_.TimeToOffset(t), platform::FileStream::kSet);
    }
    runState.store(kRunPlaying);
    chunkCount_ = 0;
    pending_ = false;
    dataEnded_ = false;
    endReached.store(0);
    ResetCodecState(&engine_.codecState);
    stretch_.Clear();
    const CodecParams& p = engine_.params();
    if (!waveOut_.Init(&quietClient_, 1, static_cast<uint16_t>(p.deviceBuffers),
                       static_cast<uint32_t>(p.deviceBufferBytes), 1,
                       static_cast<uint32_t>(p.sampleRate),
                       static_cast<uint16_t>(p.bitsPerSample))) {
        Stop(true);
        view_.ShowDeviceError("WaveOut.Init() Error");
        return 0;
    }
    if (!waveOut_.Start()) {
        ReportNoDevice("playback");
        Stop(true);
        view_.ShowDeviceError("WaveOut.Init() Error");
        return 0;
    }
    StartWorker();
    return 1;
}

void RunController::StartWorker() {
    if (worker_) return;
    workerStop_.Reset();
    worker_ = std::make_unique<platform::Thread>();
    worker_->Start([this]() -> uint32_t {
        // Waits on the stop event instead of sleeping, so that Stop ends it between passes.
        while (workerStop_.Wait(kWorkerIntervalMs) == platform::kWaitTimeout) {
            if (runState.load() == kRunPlaying) PlaybackPass();
        }
        return 0;
    });
}

void RunController::EndWorker() {
    if (!worker_) return;
    workerStop_.Set();
    worker_->Wait(platform::kInfinite);
    worker_.reset();
}

void RunController::PlaybackPass() {
    platform::WaveTime time;
    if (waveOut_.Position(&time) == platform::kWaveOk)
        engine_.playedSamples.store(static_cast<int32_t>(time.samples));
    if (!pending_ && !endReached.load()) {
        stretch_.BeginPass();
        for (int rounds = 0;
             stretch_.NumSamples() < TimeStretch::kTopUpSamples && runState.load() == kRunPlaying &&
             rounds < TimeStretch::kMaxGroupsPerPass;
             ++rounds) {
            // Past the end of the data the reader gives groups of silence, which keep the
            // device going until the last of the audio has been heard.
            int blocks = 0;
            int n =
                ReadBlocks(engine_.stream, engine_.codec(), group_, &blocks, engine_.codecState);
            if (blocks < kBlocksPerGroup) dataEnded_ = true;
            if (n > 0) stretch_.Put(group_, static_cast<uint32_t>(n));
        }
        chunkCount_ = stretch_.Receive(chunk_, kGroupSamples);
        pending_ = true;
    }
    // The end is where the audio ends, not the last whole second: the rest of a recording
    // (all of one shorter than a second) is played too.
    if (dataEnded_ && engine_.PositionSeconds() >= engine_.ExactLengthSeconds())
        endReached.store(1);
    if (pending_ && waveOut_.Write(chunk_, chunkCount_ * 2)) {
        levels.Add(PeakLevel(chunk_, chunkCount_));
        pending_ = false;
    }
}

bool RunController::LoopActive() const {
    // A loop needs a range: with both points on the same second (a recording whose points were
    // never set) playback would restart every frame and never get anywhere.
    return prefs_.loopMode && engine_.header.loopEnd > engine_.header.loopStart;
}

void RunController::CheckEndAndLoop() {
    if (runState.load() != kRunPlaying) return;
    if (endReached.load()) {
        Stop(true);
        return;
    }
    const RecHeader& header = engine_.header;
    if (LoopActive() && header.loopEnd <= PositionWholeSeconds()) {
        // The worker is ended by Stop before the stream moves; Play starts it again there.
        Stop(false);
        SetPosition(header.loopStart);
        Play();
    }
    // The worker updates the position; the slider follows it here, on the screens' thread.
    UpdatePositionSlider(false);
}

int RunController::TogglePause() {
    switch (runState.load()) {
        case kRunPlaying:
            EndWorker();
            waveOut_.Pause();
            stateBeforePause.store(kRunPlaying);
            runState.store(kRunPaused);
            return 1;
        case kRunRecording:
            stateBeforePause.store(kRunRecording);
            runState.store(kRunPaused);
            return 1;
        case kRunPaused:
            if (stateBeforePause.load() == kRunPlaying) {
                runState.store(kRunPlaying);
                waveOut_.Resume();
                StartWorker();
            } else {
                SetPosition(PositionWholeSeconds());
                runState.store(kRunRecording);
            }
            return 1;
        default:
            return 0;
    }
}

int RunController::Rewind() {
    int32_t state = runState.load();
    if (state == kRunPlaying || state == kRunRecording) Stop(false);
    int32_t s = PositionWholeSeconds();
    if (s <= 0) {
        Stop(true);
        return 0;
    }
    runState.store(kRunRewinding);
    SetPosition(s - 1);
    UpdatePositionSlider(false);
    return 1;
}

int RunController::FastForward() {
    int32_t state = runState.load();
    if (state == kRunPlaying || state == kRunRecording) Stop(false);
    int32_t s = PositionWholeSeconds();
    int32_t length = static_cast<int32_t>(engine_.lengthSeconds);
    if (s >= length) {
        Stop(true);
        return 0;
    }
    runState.store(kRunFastForwarding);
    SetPosition(s + 1 < length ? s + 1 : length);
    UpdatePositionSlider(false);
    return 1;
}

void RunController::GoToStart() {
    Stop(true);
    SetPosition(0);
    UpdatePositionSlider(false);
}

void RunController::GoToEnd() {
    Stop(true);
    SetPosition(static_cast<int32_t>(engine_.lengthSeconds));
    UpdatePositionSlider(false);
}

void RunController::SeekTo(int32_t seconds) {
    int32_t state = runState.load();
    Stop(true);
    SetPosition(seconds);
    UpdatePositionSlider(false);
    if (state == kRunPlaying) Play();
    if (state == kRunRecording) Record();
}
