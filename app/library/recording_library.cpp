// The recordings library: opening and creating recordings in the recordings folder.
#include <cstdio>

#include "app/library/file_list_refresh.h"
#include "app/screens/my_game.h"
#include "platform/file_stream.h"
#include "platform/files/find_file.h"

namespace {

constexpr int kMaxRecordingNumber = 999;

// "folder\recordingNN.rec"; false when it does not fit a path.
bool RecordingName(const std::string& folder, int n, char* path, size_t size) {
    int written = std::snprintf(path, size, "%s\\recording%02d.rec", folder.c_str(), n);
    return written > 0 && static_cast<size_t>(written) < size;
}

bool Exists(const char* path) {
    platform::FindData data;
    return platform::GetFileData(path, &data);
}

}  // namespace

void MyGame::OpenRecording(const char* path) {
    run.Stop(true);
    engine.path.Assign(path);
    engine.LoadHeader();
    run.SetVoiceActivation(prefs.voiceDelay, prefs.voiceLevel, prefs.voiceOn != 0, true);
    run.GoToStart();
    run.UpdatePositionSlider(true);
}

int MyGame::NewRecording(bool ask) {
    run.Stop(true);
    // The first number whose name nothing uses yet (an unreadable file counts as used).
    char path[platform::kMaxPath];
    int n = 1;
    for (;; ++n) {
        if (!RecordingName(RecordingsFolder(), n, path, sizeof path)) return 0;
        if (!Exists(path)) break;
        if (n >= kMaxRecordingNumber) return 0;
    }
    char text[1024];
    int length =
        std::snprintf(text, sizeof text, "Create a new recording?\r\rrecording%02d.rec (%s)", n,
                      CodecName(engine.codec()));
    if (engine.codec() == 4 || engine.codec() == 5)
        std::snprintf(text + length, sizeof text - length,
                      "\r\r#FFFF00Warning: #FFFFFFSome models of Pocket PC (especially some WM5 "
                      "devices) may not be able to keep up with the data rate required to record "
                      "at this setting. If you have problems consider using high speed SD/CF "
                      "cards for storing your recordings.");
    if (ask && ShowMessage("New Recording", text, kMessageOkCancel) != 1) return 1;

    // Created exclusively: a name taken since the question moves on to the next number.
    platform::FileStream file;
    while (!file.Open(path, "w+bx")) {
        if (!Exists(path)) {  // a folder that is read-only or gone
            ShowMessage("Record Error", "File is write protected!", kMessageOk);
            return 0;
        }
        if (n >= kMaxRecordingNumber) return 0;
        if (!RecordingName(RecordingsFolder(), ++n, path, sizeof path)) return 0;
    }
    file.Close();
    OpenRecording(path);
    if (engine.stream.Open(path, "r+b")) {
        engine.InitHeader();
        engine.stream.Close();
    }
    RefreshFileList(&screens.fileList);
    return 1;
}

int MyGame::StartRecording(const char* path) {
    if (path)
        OpenRecording(path);
    else if (!NewRecording(false))
        return 0;
    int started = run.Record();
    UIToolBar* bar = &screens.transportBar;
    if (started) ToolBarClick(bar, ToolBarFind(bar, kCmdRecord));
    return started;
}
