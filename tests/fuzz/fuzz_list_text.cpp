// Outside text through the list code: file name patterns against names, locale date formats,
// and item texts with columns, passive codes and markup through a list box that sorts, taps and
// paints them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/font/font.h"
#include "framework/list/list_box.h"
#include "framework/surface/surface.h"
#include "platform/files/date_order.h"
#include "platform/files/wildcard.h"
#include "platform/message/message.h"

// The input splits at its first zero byte: the part before it is the pattern and the part after it
// is the name. With no zero, both are the whole text. The pattern string is also read as a date
// format.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t split = text.find('\0');
    std::string pattern = text.substr(0, split);
    std::string name = split == std::string::npos ? text : text.substr(split + 1);
    platform::MatchWildcard(pattern.c_str(), name.c_str());
    platform::DateOrderFromFormat(pattern.c_str());

    static Font font;
    static bool loaded = FontLoad(&font, nullptr, 1) == 1;
    UIListBox list;
    ListBoxAlloc(&list, 16);
    if (loaded) ListBoxSetFont(&list, &font);
    // The middle column's width word has bit 16 set above its 40, so the columns are not all plain
    // widths.
    const uint32_t columns[3] = {60, 40 | 1u << 16, 50};
    ListBoxSetColumns(&list, 3, columns);
    ListBoxSetStyle(&list, LB_PASSIVE | LB_ICONS);
    Move(&list, 0, 0, 160, ListBoxHeightForRows(&list, 4));
    size_t start = 0;
    // Each newline-separated line becomes one item, up to the 16 allocated. Using `<=` lets an
    // empty input, or a final newline, still add one empty item: for "" the loop adds "" and then
    // stops at start 1. An empty line passes 0 as its last argument.
    while (start <= text.size() && list.Count() < 16) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        ListBoxAdd(&list, line.c_str(), 0, line.empty() ? 0 : uint8_t(line[0]));
        start = end + 1;
    }
    std::string column;
    for (int32_t i = 0; i < list.Count(); ++i)
        for (int32_t c = 0; c < 6; ++c) ListBoxItemText(&list, i, c, &column);
    // The input size picks the sort column, 0 to 2, and the direction.
    ListBoxSort(&list, static_cast<int32_t>(size % 3), (size & 1) ? 1 : -1);
    // Four pen-downs at x 1, 20, 90 and 150 across the 160-wide box, then a pen-up elsewhere.
    for (int32_t x : {1, 20, 90, 150}) list.HandleMessage(kMsgPenDown, 0, PackPoint(x, 5));
    list.HandleMessage(kMsgPenUp, 0, PackPoint(5, 5));
    std::unique_ptr<Surface> surface = CreateSurface(170, 80);
    // The paint message carries the target surface as its first parameter.
    list.HandleMessage(kMsgPaint, reinterpret_cast<uintptr_t>(surface.get()), 0);
    return 0;
}
