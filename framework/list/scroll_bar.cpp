/*
 * Keeps a position in minimum..maximum, where maximum already has one page taken off, and a
 * dragOffset that a thumb drag builds up before it is committed. Pen-down captures the pen and
 * either starts a drag on the thumb or moves by one page. Pen moves update the offset and report
 * it; pen-up commits it. The two arrow buttons are children with ids 1 and 2, and their commands
 * step the position by a tenth of a page. Each change is reported to the owner as a command with
 * the bar's id in the low word.
 */
#include "framework/list/scroll_bar.h"

#include <algorithm>
#include <cstdio>

#include "framework/object/desktop.h"
#include "platform/message/message.h"

namespace {

int32_t Step(const UIScrollBar* bar) {
    // A page of 10 gives a step of 1, a page of 35 gives 3, and a page below 10 still gives 1.
    return std::max(1, bar->page / 10);
}

}  // namespace

UIScrollBar::UIScrollBar() {
    kind = KIND_SCROLL_BAR;
    Setup(&arrow1, 1, nullptr, 0);
    Setup(&arrow2, 2, nullptr, 0);
}

UIScrollBar::~UIScrollBar() {
    if (CurrentDesktop && CurrentDesktop->capture == this) CapturePen(savedCapture);
}

void UIScrollBar::Report(uint32_t code, intptr_t value) {
    Notify(this, kMsgCommand, (static_cast<uint32_t>(id) & 0xFFFF) | code << 16, value);
}

intptr_t UIScrollBar::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case kMsgPaint:
            return Paint(reinterpret_cast<Surface*>(wParam), lParam);
        case kMsgSize:
            ScrollBarSetArrows(this, arrowImage);
            return 0;
        case kMsgPenDown:
        case kMsgPenMove:
        case kMsgPenUp:
            return Pen(message, lParam);
        case kMsgCommand: {
            uint32_t from = LowWord(wParam);
            if (from != 1 && from != 2) return 0;
            // Arrow 1 moves back and arrow 2 forward. The reported value is the position after
            // clamping.
            ScrollBarSetValue(this, position + (from == 1 ? -Step(this) : Step(this)));
            Report(from == 1 ? SB_ARROW_BACK : SB_ARROW_FORWARD, position);
            return 1;
        }
        default:
            return DefaultHandler(message, wParam, lParam);
    }
}

intptr_t UIScrollBar::Pen(uint32_t message, intptr_t lParam) {
    int32_t px = PointX(lParam), py = PointY(lParam);
    bool horizontal = style & SB_HORIZONTAL;
    if (message == kMsgPenDown) {
        int32_t along = horizontal ? px : py;
        int32_t start = horizontal ? thumbLeft : thumbTop;
        int32_t end = horizontal ? thumbRight : thumbBottom;
        TObject* previous = CapturePen(this);
        // The saved holder is not overwritten with the bar itself when it already had the pen.
        if (previous != this) savedCapture = previous;
        if (along >= start && along <= end) {
            style |= SB_DRAGGING;
            downX = px;
            downY = py;
            flags |= OBJ_DIRTY;
        } else if (along < start) {
            ScrollBarSetValue(this, position - page);
            Report(SB_PAGE_BACK, position);
        } else {
            ScrollBarSetValue(this, position + page);
            Report(SB_PAGE_FORWARD, position);
        }
        return 1;
    }
    if (message == kMsgPenMove) {
        if (!(style & SB_DRAGGING) || trackLength <= 0) return 1;
        // A point left of or above the window arrives negative: it counts as 0.
        int32_t pen = std::max(0, horizontal ? px : py);
        int32_t down = horizontal ? downX : downY;
        // Pen travel is scaled from pixels to values. With a range of 0..20 over a 100-pixel
        // track, 25 pixels gives 5.
        float delta = float(pen - down) * float(maximum - minimum) / float(trackLength);
        int32_t moved = static_cast<int32_t>(float(position) + delta + 0.5f);
        moved = std::clamp(moved, minimum, maximum);
        // Reported only when the offset really changes, so small pen jitter within one value is
        // quiet.
        if (moved - position != dragOffset) {
            dragOffset = moved - position;
            flags |= OBJ_DIRTY;
            Report(SB_DRAGGING_MOVED, position + dragOffset);
        }
        return 1;
    }
    // Pen up: only while this bar holds the pen (an arrow button hands on releases it did not
    // track).
    if (!CurrentDesktop || CurrentDesktop->capture != this) return 0;
    CapturePen(savedCapture);
    savedCapture = nullptr;
    style &= ~SB_DRAGGING;
    flags |= OBJ_DIRTY;
    // Commits the drag. ScrollBarSetValue also clears the offset when the position changes.
    ScrollBarSetValue(this, position + dragOffset);
    Report(SB_DRAG_ENDED, position);
    return 1;
}

void ScrollBarSetArrows(UIScrollBar* bar, const ImageStrip* strip) {
    RemoveAllChildren(bar);
    bar->arrowImage = strip;
    // Without a usable strip, the bar keeps the default thickness of 14 and has no arrow buttons,
    // since they were all removed first.
    if (!strip || strip->cellWidth <= 0) {
        bar->arrowImage = nullptr;
        bar->thickness = 14;
        return;
    }
    int32_t t = strip->cellWidth;
    bar->thickness = t;
    UIButton* buttons[2] = {&bar->arrow1, &bar->arrow2};
    for (int i = 0; i < 2; ++i) {
        UIButton* b = buttons[i];
        SetStyle(b, BTN_REPEAT);
        SetImage(b, strip, i);
        b->flags = OBJ_VISIBLE | OBJ_DIRTY;
    }
    Move(&bar->arrow1, 0, 0, t, t);
    if (bar->style & SB_HORIZONTAL)
        Move(&bar->arrow2, bar->width - t + 1, 0, t, t);
    else
        Move(&bar->arrow2, 0, bar->height - t + 1, t, t);
    Insert(bar, &bar->arrow1);
    Insert(bar, &bar->arrow2);
    bar->flags |= OBJ_DIRTY;
}

void ScrollBarSetThumb(UIScrollBar* bar, const ImageStrip* strip) {
    bar->thumbImage = strip;
    ScrollBarSetArrows(bar, nullptr);
    bar->flags |= OBJ_DIRTY;
}

void ScrollBarSetStyle(UIScrollBar* bar, uint32_t style) {
    bar->style = style;
    ScrollBarSetArrows(bar, bar->arrowImage);
    bar->flags |= OBJ_DIRTY;
}

void ScrollBarSetRange(UIScrollBar* bar, int32_t minimum, int32_t maximum, int32_t page) {
    // Content that fits in one page collapses the range to 0..0. For example, 0..30 with a page of
    // 10 gives maximum 20, and thumbFactor 20 × 10 / 30 ≈ 6.67.
    if (int64_t{maximum} - minimum <= page) {
        bar->minimum = bar->maximum = 0;
        bar->thumbFactor = 1.0f;
        bar->page = 0;
    } else {
        bar->minimum = minimum;
        bar->maximum = maximum - page;
        bar->page = page;
        bar->thumbFactor = float(double(int64_t{maximum} - page - minimum) * page /
                                 double(int64_t{maximum} - minimum));
    }
    // A position outside the new range would put the thumb outside the bar.
    bar->position = std::clamp(bar->position, bar->minimum, bar->maximum);
    // The offset is clamped too, so position plus offset stays inside the new range.
    bar->dragOffset =
        std::clamp(bar->position + bar->dragOffset, bar->minimum, bar->maximum) - bar->position;
    bar->flags |= OBJ_DIRTY;
}

void ScrollBarSetValue(UIScrollBar* bar, int32_t value) {
    value = std::clamp(value, bar->minimum, bar->maximum);
    // An unchanged value returns early, keeping any drag offset and leaving the bar clean.
    if (value == bar->position) return;
    bar->position = value;
    bar->dragOffset = 0;
    bar->flags |= OBJ_DIRTY;
}

int32_t ScrollBarGetValue(const UIScrollBar* bar) {
    return bar->position + bar->dragOffset;
}
