/*
 * Lays out, routes commands for and moves between the folders of the file browser. Layout places
 * the path combo and up button in a header row above the list, or gives the list the whole area
 * without FL_PATH, and HandleMessage reruns it on each resize. Command turns list notifications
 * into posts to the application and turns the combo and the up button into folder changes; each
 * folder change edits directory and then calls FileListRead. FileListInit comes after the setters,
 * as it sets up the combo and lays out with the chosen font and style.
 */
#include "framework/list/file_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/list/file_icons.h"
#include "platform/host_path.h"
#include "platform/message/message.h"

namespace {

// The folder cut after `depth` components: 0 is the root "".
std::string CutAfter(const std::string& folder, int32_t depth) {
    // Components are counted by backslashes after the first character: for "C:\a\b" depth 1 gives
    // "C:", depth 2 "C:\a", and any greater depth the whole folder.
    if (depth <= 0) return "";
    size_t pos = 0;
    for (int32_t d = 0; d < depth; ++d) {
        size_t next = folder.find('\\', pos + 1);
        if (next == std::string::npos) return folder;
        pos = next;
    }
    return folder.substr(0, pos);
}

void CutAtLastBackslash(std::string* folder) {
    size_t last = folder->rfind('\\');
    // "C:\a" becomes "C:", and a folder without a backslash becomes the root "".
    folder->resize(last == std::string::npos ? 0 : last);
}

void Layout(UIFileList* fl) {
    int32_t fh = fl->font ? fl->font->height : 12;
    if (!(fl->style & FL_PATH)) {
        fl->path.flags = OBJ_DISABLED;
        fl->up.flags = OBJ_DISABLED;
        Move(&fl->list, 0, 0, fl->width, fl->height);
        return;
    }
    int32_t buttonWidth = fh + 5;
    // An open combo's width covers its list, so its field is re-placed only while closed.
    if (!(fl->path.state & CB_OPEN)) {
        fl->path.fieldWidth = fl->width - buttonWidth - 5;
        Move(&fl->path, 0, 0, fl->path.fieldWidth, fh + 4);
    }
    fl->path.flags = OBJ_VISIBLE | OBJ_DIRTY;
    Move(&fl->up, fl->width - buttonWidth, 0, buttonWidth, fh + 4);
    fl->up.flags = OBJ_VISIBLE | OBJ_HAS_LABEL | OBJ_DIRTY;
    // The list starts 5 pixels below the fh + 4 header row; with the default 12 that is 21, the
    // same as HeaderHeight.
    int32_t top = fh + 9;
    Move(&fl->list, 0, top, fl->width, std::max(0, fl->height - top));
}

}  // namespace

UIFileList::UIFileList() {
    kind = KIND_FILE_LIST;
    Setup(&list, FL_LIST_ID, nullptr, 0);
    Setup(&path, FL_PATH_ID, nullptr, 0);
    Setup(&up, FL_UP_ID, "<<", LABEL_INSIDE);
    SetStyle(&up, BTN_FRAMED);
    up.face = 0xBE9E;
    up.flags = OBJ_VISIBLE | OBJ_HAS_LABEL;
    ComboSetColours(&path, 0x0000, 0xDF1F, 0x0000, 0x8D7B);
    path.flags = OBJ_VISIBLE;
    list.flags = OBJ_VISIBLE | OBJ_FOCUSABLE;
    // Room for 256 entries and the member column table are in place before any setter runs.
    ListBoxAlloc(&list, 256);
    ListBoxSetColumns(&list, columnCount, columns);
    // This is null when the bitmap cannot be loaded, and the list then has no icon source.
    icons = SystemFileIcons();
    list.iconSource = icons;
    Insert(this, &path);
    Insert(this, &up);
    Insert(this, &list);
}

UIFileList::~UIFileList() = default;

int32_t UIFileList::HeaderHeight() const {
    return (style & FL_PATH) ? (font ? font->height : 12) + 9 : 0;
}

intptr_t UIFileList::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case kMsgSize:
            Layout(this);
            return 0;
        case kMsgCommand:
            return Command(LowWord(wParam), HighWord(wParam), lParam);
        case kMsgPenDown:
        case kMsgPenMove:
        case kMsgPenUp:
            return 0;
        default:
            return DefaultHandler(message, wParam, lParam);
    }
}

intptr_t UIFileList::Command(uint32_t from, uint32_t code, intptr_t lParam) {
    // Only the low 16 bits of the id go into each notification's wParam.
    uint32_t self = static_cast<uint32_t>(id) & 0xFFFF;
    if (from == FL_LIST_ID) {
        switch (code) {
            case LB_SELECTION_CHANGED:
                PostToApp(kMsgCommand, self | FL_SELECTION_CHANGED << 16,
                          reinterpret_cast<intptr_t>(this));
                break;
            case LB_ACTIVATED:
                Activate();
                break;
            case LB_TAP_AND_HOLD:
                style |= FL_TOUCHED;
                // The list's lParam is passed on unchanged as the point.
                PostToApp(kMsgCommand, self | FL_TAP_AND_HOLD << 16, lParam);
                break;
            case LB_PEN_RELEASED:
                style |= FL_TOUCHED;
                break;
            default:
                break;
        }
        return 1;
    }
    if (from == FL_PATH_ID && code == CB_SELECTION_CHANGED) {
        int32_t item = ListBoxSelected(&path.list);
        if (item >= 0) {
            // The path combo's items keep their depth in the icon field, and CutAfter trims
            // directory to that ancestor.
            directory = CutAfter(directory, ListBoxItemIcon(&path.list, item));
            FileListRead(this);
        }
        return 1;
    }
    // The up button notifies with code 0.
    if (from == FL_UP_ID && code == 0) {
        FileListUp(this);
        return 1;
    }
    return 0;
}

void UIFileList::Activate() {
    int32_t item = ListBoxSelected(&list);
    if (item < 0) return;
    // Non-folder entries are only reported to the application; folders are entered here.
    if (!(list.items[item].flags & LB_ITEM_DIRECTORY)) {
        PostToApp(kMsgCommand, (static_cast<uint32_t>(id) & 0xFFFF) | FL_FILE_ACTIVATED << 16,
                  reinterpret_cast<intptr_t>(this));
        return;
    }
    std::string name, kind;
    ListBoxItemText(&list, item, 0, &name);
    ListBoxItemText(&list, item, 1, &kind);
    std::string next = directory;
    // A drive entry replaces the whole path with its name, trailing backslashes cut; ".." cuts the
    // last component; any other folder name is appended after a backslash.
    if (kind == "[drive]") {
        next = name;
        while (!next.empty() && next.back() == '\\') next.pop_back();
    } else if (name == "..") {
        CutAtLastBackslash(&next);
    } else {
        next += '\\';
        next += name;
    }
    // A result at or past kMaxPath leaves the current folder as it is, and nothing is reread.
    if (next.size() >= platform::kMaxPath) return;
    directory = next;
    FileListRead(this);
}

void FileListSetFont(UIFileList* fl, Font* font) {
    fl->font = font;
    ListBoxSetFont(&fl->list, font);
    ListBoxSetFont(&fl->path.list, font);
}

void FileListSetArrows(UIFileList* fl, const ImageStrip* strip) {
    fl->arrowImage = strip;
    ListBoxSetArrows(&fl->list, strip);
}

void FileListSetStyle(UIFileList* fl, uint32_t style) {
    fl->style = style;
    uint32_t listStyle = LB_CACHED;
    if (style & FL_ICONS) listStyle |= LB_ICONS;
    if (style & FL_CHECKS) listStyle |= LB_CHECKS;
    fl->list.flags |= OBJ_VISIBLE | OBJ_FOCUSABLE;
    ListBoxSetStyle(&fl->list, listStyle);
}

bool FileListSetPath(UIFileList* fl, const char* path) {
    std::string folder = path ? path : "";
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    // Trailing backslashes go before the length check, so "C:\a\" is stored as "C:\a".
    if (folder.size() >= platform::kMaxPath) return false;
    fl->directory = folder;
    return true;
}

void FileListAlloc(UIFileList* fl, int32_t n) {
    ListBoxAlloc(&fl->list, n);
}

void FileListSetFilter(UIFileList* fl, const char* pattern) {
    fl->pattern = pattern ? pattern : "*.*";
}

void FileListSetColours(UIFileList* fl, Colour565 thumb, Colour565 track) {
    fl->scrollThumbColour = thumb;
    fl->scrollTrackColour = track;
    fl->list.scrollBar.thumbFace = thumb;
    fl->list.scrollBar.trackColour = track;
    fl->list.MarkChanged();
}

void FileListSetColumns(UIFileList* fl, int32_t count, const uint32_t* entries) {
    // Counts are clamped to 1 through 3, and the entries are copied into the member array before
    // it is passed to the list.
    fl->columnCount = std::clamp(count, 1, 3);
    for (int32_t c = 0; c < fl->columnCount; ++c) fl->columns[c] = entries[c];
    ListBoxSetColumns(&fl->list, fl->columnCount, fl->columns);
}

void FileListInit(UIFileList* fl) {
    fl->list.scrollBar.thumbFace = fl->scrollThumbColour;
    fl->list.scrollBar.trackColour = fl->scrollTrackColour;
    // The combo's list capacity stays 0 until ComboSetup allocates its 24 entries, so later
    // FileListInit calls skip this.
    if ((fl->style & FL_PATH) && fl->path.list.capacity == 0) {
        int32_t fh = fl->font ? fl->font->height : 12;
        // The field width matches Layout's: font height 12 and a 200-pixel file list give 200 - 17
        // - 5 = 178.
        ComboSetup(&fl->path, 0, 0, fl->width - (fh + 5) - 5, 6, 24, fl->font, fl->arrowImage,
                   nullptr, 0);
        fl->path.flags = OBJ_VISIBLE;
    }
    Layout(fl);
    ListBoxSetColumns(&fl->list, fl->columnCount, fl->columns);
    FileListRead(fl);
}

void FileListUp(UIFileList* fl) {
    // At the root there is nothing to cut, and the folder is not reread.
    if (fl->directory.empty()) return;
    CutAtLastBackslash(&fl->directory);
    FileListRead(fl);
}

int FileListSelectedPath(const UIFileList* fl, char* buffer, size_t size, int mode) {
    int32_t item = ListBoxSelected(&fl->list);
    if (item < 0 || !buffer || size == 0) return 0;
    std::string name;
    ListBoxItemText(&fl->list, item, 0, &name);
    // Mode 0 joins with a backslash, so at the root "" the result is "\name".
    int n = mode == 0 ? snprintf(buffer, size, "%s\\%s", fl->directory.c_str(), name.c_str())
                      : snprintf(buffer, size, "%s", name.c_str());
    // A negative or cut-short snprintf result gives 0, though the buffer then holds the cut text.
    return (n >= 0 && static_cast<size_t>(n) < size) ? 1 : 0;
}

int64_t FileListSelectedFlags(const UIFileList* fl) {
    return ListBoxItemFlags(&fl->list, ListBoxSelected(&fl->list));
}

int32_t FileListHeightForRows(const UIFileList* fl, int32_t n) {
    // With a 21-pixel header and 14-pixel rows, 5 rows need 21 + 70 + 2 = 93.
    return fl->HeaderHeight() + n * fl->list.rowHeight + 2;
}

int32_t FileListRowsForHeight(const UIFileList* fl, int32_t h) {
    // The inverse, rounded down, with a zero row height counted as 1: 93 pixels give (93 - 21 - 2)
    // / 14 = 5.
    return (h - fl->HeaderHeight() - 2) / std::max(1, fl->list.rowHeight);
}
