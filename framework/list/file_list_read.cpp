// Reading a folder into the file list: the platform's find-file with the list's pattern, the
// size and date texts, sorting, and the path selector's ancestors.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "framework/list/file_icons.h"
#include "framework/list/file_list.h"
#include "platform/files/date_order.h"
#include "platform/files/find_file.h"

namespace {

constexpr uint32_t kDirectorySkip = platform::FA_HIDDEN | platform::FA_SYSTEM | 0x40;
constexpr uint32_t kFileSkip = platform::FA_DIRECTORY | kDirectorySkip;

// Adds the entries of one search; false once the list is full.
bool AddEntries(UIFileList* fl, const std::string& pattern, bool folders,
                platform::DateOrder order) {
    platform::FileFinder finder;
    platform::FindData data;
    std::string search = fl->directory + "\\" + pattern;
    for (bool more = finder.First(search.c_str(), &data); more; more = finder.Next(&data)) {
        if (folders ? (!(data.attributes & platform::FA_DIRECTORY) ||
                       (data.attributes & kDirectorySkip))
                    : (data.attributes & kFileSkip) != 0)
            continue;
        if (!strcmp(data.name, ".") || !strcmp(data.name, "..")) continue;
        // A name the list cannot give back whole (a "|" would split it into columns, a longer
        // one is cut when read) would make the selected path name another file: left out.
        if (strchr(data.name, '|') || strlen(data.name) > kListMaxColumnText) continue;
        int32_t icon =
            fl->fixedIcons ? (folders ? 0 : 1) : FileIconIndex(data.name, data.attributes);
        std::string text = data.name;
        if (folders) {
            text += "|[dir]";
        } else {
            text += "|" + FileSizeText(data.size) + "|" + FileDateText(data.creationTime, order);
        }
        if (!ListBoxAdd(&fl->list, text.c_str(), icon, data.attributes)) return false;
    }
    return true;
}

void RebuildPathSelector(UIFileList* fl) {
    UIListBox* items = &fl->path.list;
    ListBoxClear(items);
    ListBoxAdd(items, "\\My Device", 0, 0);
    int32_t depth = 0;
    const std::string& folder = fl->directory;
    size_t pos = 0;
    while (pos < folder.size()) {
        size_t next = folder.find('\\', pos + 1);
        if (next == std::string::npos) next = folder.size();
        std::string component = folder.substr(pos, next - pos);  // with its backslash
        if (component.empty() || component[0] != '\\') component = "\\" + component;
        if (!ListBoxAdd(items, component.c_str(), ++depth, 0)) break;
        pos = next;
    }
    ListBoxSelect(items, items->Count() - 1);
    fl->path.flags |= OBJ_DIRTY;
}

}  // namespace

std::string FileSizeText(uint64_t bytes) {
    uint64_t k = bytes / 1024;
    char text[32];
    if (k == 0)
        snprintf(text, sizeof text, "%" PRIu64, bytes);
    else if (k > 1000000)
        snprintf(text, sizeof text, "%" PRIu64 "Gb", k / 1000000);
    else if (k > 1000)
        snprintf(text, sizeof text, "%" PRIu64 "Mb", k / 1000);
    else
        snprintf(text, sizeof text, "%" PRIu64 "K", k);
    return text;
}

std::string FileDateText(int64_t seconds, platform::DateOrder order) {
    platform::LocalDate d;
    if (!platform::LocalDateOf(seconds, &d)) return "";
    char text[32];
    bool dayFirst = order == platform::DateOrder::kDayMonthYear;
    snprintf(text, sizeof text, "%02d/%02d/%02d", dayFirst ? d.day : d.month,
             dayFirst ? d.month : d.day, ((d.year % 100) + 100) % 100);
    return text;
}

void FileListRead(UIFileList* fl) {
    ListBoxClear(&fl->list);
    platform::DateOrder order = platform::LocaleDateOrder();
    bool room = true;
    if (fl->style & FL_DIRS) room = AddEntries(fl, "*.*", true, order);
    if (room && (fl->style & FL_FILES)) AddEntries(fl, fl->pattern, false, order);
    ListBoxSort(&fl->list, 0, 1);
    ListBoxLayout(&fl->list);
    ListBoxSelect(&fl->list, -1);
    if (fl->style & FL_PATH) RebuildPathSelector(fl);
}
