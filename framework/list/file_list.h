// UIFileList: the program's file browser. A UIListBox of the current folder's entries (name,
// size and date columns; folders first), a path selector (UICombo) above it with the folder's
// ancestors from "My Device" down, and a "<<" button one level up. Folders are in the
// program's path form: backslash separators, no trailing backslash, "" for the root.
//
// Notifications go straight to the application window: id | 1 << 16 selection changed (lParam
// the file list), id | 2 << 16 a file activated, id | 10 << 16 tap-and-hold (lParam the screen
// point).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/controls/button.h"
#include "framework/font/font.h"
#include "framework/list/combo.h"
#include "framework/list/list_box.h"
#include "framework/object/object.h"
#include "platform/files/date_order.h"

// Style bits.
enum : uint32_t {
    FL_DIRS = 1,      // list subfolders
    FL_FILES = 2,     // list files matching the pattern
    FL_ICONS = 4,     // icon column
    FL_PATH = 8,      // path selector and up button
    FL_TOUCHED = 16,  // state: a pen went down on the list (set, never cleared here)
    FL_CHECKS = 64,   // check cells
};

// Notification codes.
enum : uint32_t {
    FL_SELECTION_CHANGED = 1,
    FL_FILE_ACTIVATED = 2,
    FL_TAP_AND_HOLD = 10,
};

// Child ids.
enum : int32_t {
    FL_LIST_ID = 1,
    FL_PATH_ID = 10,
    FL_UP_ID = 11,
};

class UIFileList : public TObject {
  public:
    // Kind 5; room for 256 entries; columns 100 left, 40 left, 100 right.
    UIFileList();
    ~UIFileList() override;

    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    uint32_t style = 0;
    std::string pattern = "*.*";
    std::string directory;  // no trailing backslash; "" is the root
    int32_t columnCount = 3;
    uint32_t columns[3] = {100, 40, 100 | 1u << 16};  // width | alignment << 16
    bool fixedIcons = false;  // icon 0 for folders, 1 for files instead of the platform's
    UIListBox list;           // id 1
    UICombo path;             // id 10
    UIButton up;              // id 11, "<<"
    Font* font = nullptr;
    const ImageStrip* arrowImage = nullptr;
    // Thumb face and track of the list's scroll bar.
    Colour565 scrollThumbColour = 0xC618;
    Colour565 scrollTrackColour = 0x8410;
    const ImageStrip* icons = nullptr;  // the platform's small file icons

    int32_t HeaderHeight() const;

  private:
    intptr_t Command(uint32_t from, uint32_t code, intptr_t lParam);
    void Activate();
};

void FileListSetFont(UIFileList* list, Font* font);
void FileListSetArrows(UIFileList* list, const ImageStrip* strip);
void FileListSetStyle(UIFileList* list, uint32_t style);
// The folder to show (a trailing backslash is removed); read by the next FileListRead. False
// when the path does not fit the program's path limit.
bool FileListSetPath(UIFileList* list, const char* path);
void FileListAlloc(UIFileList* list, int32_t n);
void FileListSetFilter(UIFileList* list, const char* pattern);
// Thumb face and track colours of the list's scroll bar.
void FileListSetColours(UIFileList* list, Colour565 thumb, Colour565 track);
// At most three columns, each width | alignment << 16.
void FileListSetColumns(UIFileList* list, int32_t count, const uint32_t* entries);
// Lays out the children, sets up the list's columns and the path selector, reads the folder.
void FileListInit(UIFileList* list);
// Reads the folder again: folders first (with "[dir]"), then the matching files with their
// size and date; hidden and system entries are left out; no selection.
void FileListRead(UIFileList* list);
// One level up (nothing at the root).
void FileListUp(UIFileList* list);
// The selected entry: mode 0 "folder\name", mode 1 the name alone. 0 when nothing is selected
// or the buffer is too small.
int FileListSelectedPath(const UIFileList* list, char* buffer, size_t size, int mode);
// Attributes of the selected entry, -1 when nothing is selected.
int64_t FileListSelectedFlags(const UIFileList* list);
int32_t FileListHeightForRows(const UIFileList* list, int32_t n);
int32_t FileListRowsForHeight(const UIFileList* list, int32_t h);
// The list's size text for a byte count: "%d" below 1K, then "%dK", "%dMb", "%dGb".
std::string FileSizeText(uint64_t bytes);
// The list's date text for a file time: "dd/MM/yy" in day-month-year locales, else "MM/dd/yy".
std::string FileDateText(int64_t seconds, platform::DateOrder order);
