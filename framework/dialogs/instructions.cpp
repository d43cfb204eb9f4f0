/*
 * Runs the message dialog. Layout copies and splits the text, sizes the frame (centred on request)
 * and builds the button set. Show then repeats a pass that redraws the captured screen, the frame,
 * the text and the buttons, and hands control to DialogButtonsRun. A scroll result moves firstLine
 * and starts another pass, while an Ok/Cancel id or the quit result ends the loop. Draw reads the
 * layout fields, so Layout must run first. The captured screen is presented again on the way out.
 */
#include "framework/dialogs/instructions.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "display/display.h"
#include "framework/dialogs/dialog_lines.h"
#include "framework/font/font.h"
#include "framework/font/simple_text.h"
#include "framework/shell/back_buffer.h"
#include "framework/shell/present.h"
#include "framework/surface/blit.h"
#include "framework/surface/primitives.h"

namespace {

constexpr int32_t kSimpleLineHeight = 16;
constexpr int32_t kButtonHeight = 20;
constexpr int32_t kScrollButtonWidth = 17;

}  // namespace

TInstructions::TInstructions() = default;
TInstructions::~TInstructions() = default;

void SetDialogFonts(TInstructions* dialog, Font* title, Font* body, Font* button) {
    if (!dialog) return;
    dialog->titleFont = title;
    dialog->bodyFont = body;
    dialog->buttonFont = button;
}

void TInstructions::Layout(Display* display, const char* message, const char* title,
                           DialogRect rect, int32_t flags) {
    Font* body = UsableFont(bodyFont);
    Font* heading = UsableFont(titleFont);
    DisplayParams size = DisplayParameters(display);
    lineHeight = body ? body->height : kSimpleLineHeight;
    int32_t th = heading ? heading->height : kSimpleLineHeight;

    std::snprintf(text, sizeof text, "%s", message ? message : "");
    // The text area keeps 5 pixels clear on each side of the frame.
    int32_t width = rect.right - rect.left - 10;
    lineCount = SplitDialogLines(body, text, width, lines, kDialogMaxLines);

    // Room for the title (its height plus 5) and 30 pixels of margins and button row. With a
    // 16-pixel title this is 51.
    int32_t titleBlock = (title ? th + 5 : 0) + 30;
    // The number of text rows that fit. For example, a 200-pixel frame with titleBlock 51 and
    // lineHeight 16 gives 149 / 16 = 9.
    int32_t v = (rect.bottom - rect.top - titleBlock) / lineHeight;
    // When fewer than 3 rows fit, the frame is made tall enough for exactly 2 rows.
    if (v < 3) {
        rect.bottom = rect.top + 2 * lineHeight + titleBlock;
        v = 2;
    }
    // Too many lines: narrower, to leave room for the scroll buttons.
    if (lineCount >= v)
        lineCount = SplitDialogLines(body, text, width - 20, lines, kDialogMaxLines);

    textX = rect.left + 5;
    textTop = rect.top + 5 + (title ? th + 5 : 0);
    int32_t shown = lineCount < v ? lineCount : v;
    // The frame shrinks to the rows actually shown plus 35 pixels for the button row. Nine
    // 16-pixel rows under a 16-pixel title give bottom = top + 26 + 144 + 35.
    rect.bottom = textTop + shown * lineHeight + 35;
    if (flags & DLG_CENTRE) {
        // These offsets move the frame so its centre lands on the display's centre. A
        // 150-pixel-high frame at top 20 on a 240-pixel display gives dy = 45 - 20 = 25.
        int32_t dy = (size.height - (rect.bottom - rect.top)) / 2 - rect.top;
        int32_t dx = (size.width - (rect.right - rect.left)) / 2 - rect.left;
        rect.left += dx;
        rect.right += dx;
        rect.top += dy;
        rect.bottom += dy;
        textX += dx;
        textTop += dy;
    }
    frame = rect;
    visibleLines = v;
    firstLine = 0;

    DialogButtonsClear(&buttons);
    buttons.font = UsableFont(buttonFont);
    // Buttons are 20 pixels high, sit 25 pixels above the frame's bottom, and are placed leftwards
    // from its right edge.
    int32_t top = rect.bottom - 25, r = rect.right;
    auto add = [&](int32_t id, const char* label, int32_t x, int32_t w, uint16_t extra) {
        DialogButtonsAdd(&buttons, id, label, x, top, x + w, top + kButtonHeight, extra);
    };
    if (flags & DLG_OK_CANCEL) {
        // Ok spans r-95 to r-65 and Cancel spans r-60 to r-5, so the two do not overlap.
        add(kDialogOk, "Ok", r - 95, 30, DB_SELECTED);
        add(kDialogCancel, "Cancel", r - 60, 55, 0);
    } else if (flags & DLG_YES_NO) {
        add(kDialogOk, "Yes", r - 70, 30, DB_SELECTED);
        add(kDialogCancel, "No", r - 35, 30, 0);
    } else if (flags & DLG_OK_DONT_SHOW) {
        add(kDialogOk, "Ok", r - 35, 30, DB_SELECTED);
        add(kDialogCancel, "Don't show me again!", r - 160, 120, 0);
    } else {
        add(kDialogOk, "Ok", r - 35, 30, DB_SELECTED);
    }
    // Scroll buttons appear only when more lines exist than rows.
    if (lineCount > v) {
        // The scroll buttons take no part in the keyboard selection.
        int32_t h = (v * lineHeight - 2) / 2;
        int32_t x = r - 22;
        DialogButtonsAdd(&buttons, kDialogScrollUp, "", x, textTop, x + kScrollButtonWidth,
                         textTop + h, DB_NO_SELECT);
        DialogButtonsAdd(&buttons, kDialogScrollDown, "", x, textTop + h + 2,
                         x + kScrollButtonWidth, textTop + 2 * h + 2, DB_NO_SELECT);
    }
}

void TInstructions::Draw(Surface* s, const char* title) {
    const DialogScheme& c = scheme ? *scheme : kDefaultDialogScheme;
    const DialogRect& r = frame;
    // Two rings are drawn just outside the fill: the outer-frame colour 1 pixel out, and the fill
    // colour 2 pixels out.
    DrawFrame(s, r.left - 1, r.top - 1, r.right + 1, r.bottom + 1, c.outerFrame);
    DrawFrame(s, r.left - 2, r.top - 2, r.right + 2, r.bottom + 2, c.fill);
    FillRect(s, r.left, r.top, r.right, r.bottom, c.fill, fillLevel);
    if (title) {
        if (Font* heading = UsableFont(titleFont))
            DrawText(heading, s, textX, r.top + 5, title, c.title, 0);
        else
            DrawSimpleText(s, textX, r.top + 5, title, c.title);
    }
    Font* body = UsableFont(bodyFont);
    int32_t shown = lineCount < visibleLines ? lineCount : visibleLines;
    // Colour switches carry over line breaks, also from the lines scrolled out of view.
    Colour565 colour = c.text;
    // Colours are replayed through the scrolled-out lines only for a font. The built-in character
    // set always draws in the scheme's text colour.
    if (body)
        for (int32_t i = 0; i < firstLine; ++i)
            colour = ColourAfter(text + lines[i].start, lines[i].length, colour);
    char line[kDialogTextSize];
    for (int32_t i = 0; i < shown && firstLine + i < lineCount; ++i) {
        const DialogLine& l = lines[firstLine + i];
        // The line is copied so that it can be zero-terminated. Its length never exceeds the text
        // buffer, which has the same size as this one.
        std::memcpy(line, text + l.start, static_cast<size_t>(l.length));
        line[l.length] = 0;
        int32_t y = textTop + i * lineHeight;
        if (body) {
            DrawText(body, s, textX, y, line, colour, 0);
            colour = body->lastColour;
        } else {
            DrawSimpleText(s, textX, y, line, c.text);
        }
    }
}

int32_t TInstructions::Show(Display* display, const char* message, const char* title,
                            const DialogRect* rectangle, int32_t flags) {
    if (!display) return 0;
    DialogRect rect;
    if (rectangle) {
        rect = *rectangle;
    } else {
        DisplayParams size = DisplayParameters(display);
        // With no rectangle, the frame is the display minus 20 pixels all round, and DLG_CENTRE is
        // forced on.
        rect = DialogRect{20, 20, size.width - 20, size.height - 20};
        flags |= DLG_CENTRE;
    }
    Layout(display, message, title, rect, flags);
    std::unique_ptr<Surface> kept = CaptureDisplay(display, 0, 0);
    if (!kept) return 0;

    int32_t up = DialogButtonsFind(&buttons, kDialogScrollUp);
    int32_t down = DialogButtonsFind(&buttons, kDialogScrollDown);
    int32_t result = 0;
    for (;;) {
        if (!DisplayLock(display)) return 0;
        Surface* back = BackBufferSurface(display);
        CopySurface(back, kept.get());
        Draw(back, title);
        // The scroll buttons' disabled state is updated before DialogButtonsDraw, so an exhausted
        // direction is drawn disabled.
        if (up >= 0) {
            uint16_t& f = buttons.buttons[up].flags;
            f = firstLine > 0 ? f & ~DB_DISABLED : f | DB_DISABLED;
        }
        if (down >= 0) {
            uint16_t& f = buttons.buttons[down].flags;
            f = firstLine + visibleLines < lineCount ? f & ~DB_DISABLED : f | DB_DISABLED;
        }
        DialogButtonsDraw(&buttons, back);
        DisplayPresent(display, kPresentFrame);

        // DialogButtonsRun captures the display again, and the display now shows this dialog. Its
        // own passes therefore redraw the buttons over the dialog, not over the bare screen.
        result = DialogButtonsRun(&buttons, display, nullptr, nullptr);
        if (result == kDialogQuit) break;
        if (result == kDialogScrollUp) {
            if (firstLine > 0) --firstLine;
        } else if (result == kDialogScrollDown) {
            if (firstLine + visibleLines < lineCount) ++firstLine;
        } else if (result >= 1 && result < 100) {
            break;
        }
    }
    // The screen captured before the dialog is presented again whatever ended the loop.
    PresentSurface(display, kept.get());
    return result;
}
