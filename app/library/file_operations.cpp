// Deleting, renaming and showing the properties of the recordings in the library.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/library/add_extension.h"
#include "app/library/file_list_refresh.h"
#include "app/screens/my_game.h"
#include "platform/file_stream.h"
#include "platform/files/file_attributes.h"
#include "platform/files/find_file.h"

namespace {

// A name the library can give a file: no folder separators, not blank.
bool UsableName(const std::string& name) {
    // Rejects either folder separator; a name that is empty or made only of spaces and tabs counts
    // as blank.
    if (name.find_first_of("\\/") != std::string::npos) return false;
    return name.find_first_not_of(" \t") != std::string::npos;
}

// The locale's date and time of a file time.
void FormatFileTime(int64_t seconds, char* date, size_t dateSize, char* time, size_t timeSize) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local = {};
    // When localtime fails, the zeroed tm is formatted instead, and a result that does not fit its
    // buffer leaves an empty string.
    if (const std::tm* converted = std::localtime(&t)) local = *converted;
    if (!std::strftime(date, dateSize, "%x", &local)) date[0] = 0;
    if (!std::strftime(time, timeSize, "%X", &local)) time[0] = 0;
}

}  // namespace

// Clears the current recording from the engine and resets the position and the slider to zero, so
// nothing still refers to the removed file.
void MyGame::ForgetCurrentRecording() {
    engine.stream.Close();
    engine.path.Assign("");
    engine.lengthSeconds = 0;
    engine.header = RecHeader{};
    run.SetPosition(0);
    ShowPosition(0, true, 0);
}

void MyGame::DeleteRecording() {
    run.Stop(true);
    std::string path;
    if (!SelectedPath(&path)) return;
    char text[platform::kMaxPath + 96];
    // The buffer holds the prompt plus a full path; snprintf truncates anything longer.
    std::snprintf(text, sizeof text, "Are you sure you want to delete this recording?\r\r#80FFFF%s",
                  path.c_str());
    if (ShowMessage("Delete File", text, kMessageYesNo) != 1) return;
    if (!platform::DeleteFile(path.c_str())) {
        ShowMessage("Delete Error", "Unable to delete file!", kMessageOk);
        return;
    }
    // Only the selected row is removed; the folder is not re-read.
    ListBoxDelete(&screens.fileList.list, ListBoxSelected(&screens.fileList.list));
    // The deleted file must not stay current: the next take would bring it back.
    if (path == engine.path.c_str()) ForgetCurrentRecording();
}

void MyGame::RenameRecording(const char* name) {
    std::string newName = name;
    if (RenameDialog(&newName) != 1) return;
    // base is newName without its last four characters, and only that part is checked by
    // UsableName.
    std::string base = newName.substr(0, newName.size() - 4);  // without ".rec"
    std::string from = RecordingsFolder() + "\\" + name;
    std::string to = RecordingsFolder() + "\\" + newName;
    if (to == from) return;  // its own name: nothing to do
    // The move never replaces a file that has the new name already.
    if (!UsableName(base) || to.size() >= platform::kMaxPath ||
        !platform::MoveFile(from.c_str(), to.c_str())) {
        ShowMessage("Rename Error", "Unable to rename file!", kMessageOk);
        return;
    }
    // The list is re-read so it shows the new name while keeping the user's place.
    RefreshFileList(&screens.fileList);
    // When the renamed file is the current recording, the engine's path follows it to the new
    // name.
    if (from == engine.path.c_str()) engine.path.Assign(to.c_str());
}

void MyGame::ShowProperties(const char* path) {
    platform::FindData data;
    if (!platform::GetFileData(path, &data)) return;
    platform::FileStream file;
    if (!file.Open(path, "rb")) return;
    char createdDate[64], createdTime[64], changedDate[64], changedTime[64];
    FormatFileTime(data.creationTime, createdDate, sizeof createdDate, createdTime,
                   sizeof createdTime);
    FormatFileTime(data.lastWriteTime, changedDate, sizeof changedDate, changedTime,
                   sizeof changedTime);
    // The read result is not checked, so a file shorter than the header leaves the rest of the
    // buffer zero.
    uint8_t bytes[kRecHeaderSize] = {};
    file.Read(bytes, kRecHeaderSize, 1);
    RecHeader header = UnpackRecHeader(bytes);
    const char* slash = std::strrchr(path, '\\');
    // The length prints as hours, minutes and seconds: 3725 seconds gives 01:02:05.
    int length = header.lengthSeconds;
    char text[1024];
    int n = std::snprintf(
        text, sizeof text,
        "\r#FFFF00File Name: #FFFFFF%s\r\r#FFFF00Codec: #FFFFFF%s\r#FFFF00File Length: "
        "#FFFFFF%02d:%02d:%02d\r\r#FFFF00Creation Date: #FFFFFF%s %s\r#FFFF00Modified Date: "
        "#FFFFFF%s %s",
        slash ? slash + 1 : path, CodecName(header.codec), length / 3600, (length / 60) % 60,
        length % 60, createdDate, createdTime, changedDate, changedTime);
    // The read-only warning is appended only when the first text fit completely, n being the
    // length snprintf reported.
    if ((data.attributes & platform::FA_READONLY) && n > 0 && size_t(n) < sizeof text)
        std::snprintf(text + n, sizeof text - n,
                      "\r\r#FF8080Warning: #FFFFFFThis file is READONLY!");
    ShowMessage("File Properties", text, kMessageOk);
}
