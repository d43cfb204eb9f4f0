// Painting of UIScrollBar: geometry from range and position, then the bevelled thumb on its
// track (scroll bar look) or the thumb image over a groove with tick marks (slider look).
#include <algorithm>
#include <cstdio>

#include "framework/list/scroll_bar.h"
#include "framework/surface/primitives.h"
#include "platform/message/message.h"

// Splits the bar's length into a track between the arrow cells (each thickness + 2 long), or
// between one-pixel ends without arrows. It then sizes the thumb and places it along that track.
void UIScrollBar::Layout(int32_t* thumbLength, int32_t* thumbOffset, int32_t* crossSize) {
    bool horizontal = style & SB_HORIZONTAL;
    bool arrows = arrowImage != nullptr;
    int32_t length = horizontal ? width : height;
    int32_t track = length - (arrows ? (thickness + 2) * 2 : 2);
    int32_t span = std::max(1, maximum - minimum);
    int32_t thumb;
    if (thumbImage) {
        thumb = horizontal ? thumbImage->cellWidth : thumbImage->cellHeight;
        *crossSize = horizontal ? thumbImage->cellHeight + 4 : thumbImage->cellWidth;
    } else {
        // The bevelled thumb scales with thumbFactor against the span. The float product is cut to
        // an integer before the division: track 100, factor 50 and span 100 give 5000 / 100 = 50
        // pixels, never under minThumb.
        thumb = std::max(minThumb, static_cast<int32_t>(float(track) * thumbFactor) / span);
        *crossSize = thickness - 1;
    }
    // Capping the thumb at the track keeps track - thumb from going negative whenever the track is
    // at least 1 pixel.
    thumb = std::min(thumb, std::max(1, track));
    // The drag offset is included so the thumb follows the pen before the position is committed;
    // clamping keeps a drag past either end on the track.
    int32_t value = std::clamp(position + dragOffset, minimum, maximum);
    // The product is taken in 64 bits so a wide range cannot overflow. Value 50 of 0-100, with a
    // 100-pixel track and a 50-pixel thumb, gives 50 * 50 / 100 = 25, plus 1 without arrows.
    int32_t offset = int32_t(int64_t{value - minimum} * (track - thumb) / span);
    *thumbOffset = offset + (arrows ? thickness + 2 : 1);
    *thumbLength = thumb;
    trackLength = track;
}

intptr_t UIScrollBar::Paint(Surface* surface, intptr_t partial) {
    // The label is refreshed before the early return, so the shown value follows a drag even on
    // passes that draw nothing else.
    if (style & SB_SHOW_VALUE) {
        int32_t shown = position + dragOffset;
        snprintf(valueText, sizeof valueText, "%d", (style & SB_NEGATE) ? -shown : shown);
        label = valueText;
    }
    if (!surface || (partial && !(flags & OBJ_DIRTY)))
        return DefaultHandler(kMsgPaint, reinterpret_cast<uintptr_t>(surface), partial);

    bool horizontal = style & SB_HORIZONTAL;
    bool arrows = arrowImage != nullptr;
    int32_t thumb, offset, cross;
    Layout(&thumb, &offset, &cross);
    int32_t length = horizontal ? width : height;
    // The thumb rectangle in local coordinates (along, across) turned to (x, y).
    int32_t crossStart = (thumbImage && horizontal) ? 2 : 0;
    int32_t crossEnd =
        thumbImage ? crossStart + (horizontal ? thumbImage->cellHeight : thumbImage->cellWidth) - 1
                   : cross;
    // Stored inclusive and local for the pen code. A horizontal slider's thumb starts 2 pixels
    // across because crossSize adds 4 to its image height.
    if (horizontal) {
        thumbLeft = offset, thumbRight = offset + thumb - 1;
        thumbTop = crossStart, thumbBottom = crossEnd;
    } else {
        thumbTop = offset, thumbBottom = offset + thumb - 1;
        thumbLeft = crossStart, thumbRight = crossEnd;
    }
    // A slider's thumb image may hang past the groove's bounds: the pen finds it there too.
    hitBelow = thumbImage ? std::max(0, thumbBottom + 1 - height) : 0;
    hitRight = thumbImage ? std::max(0, thumbRight + 1 - width) : 0;
    int32_t X = x, Y = y;
    ToScreen(this, &X, &Y);
    // (along, across) to screen points.
    auto at = [&](int32_t along, int32_t across, int32_t* sx, int32_t* sy) {
        *sx = X + (horizontal ? along : across);
        *sy = Y + (horizontal ? across : along);
    };
    int32_t x1, y1, x2, y2;

    if (!thumbImage) {
        int32_t first = arrows ? thickness + 1 : 0;
        int32_t last = arrows ? length - thickness : length;
        at(first, 0, &x1, &y1);
        at(last, cross, &x2, &y2);
        FillRect(surface, x1, y1, x2, y2, trackColour, 0);
        DrawFrame(surface, x1, y1, x2, y2, frameColour);
        // While dragging, the face and bevel colours are swapped so the thumb looks sunken.
        bool dragging = style & SB_DRAGGING;
        at(offset, 1, &x1, &y1);
        at(offset + thumb - 1, cross - 1, &x2, &y2);
        FillRect(surface, x1, y1, x2, y2, dragging ? dragFace : thumbFace, 0);
        DrawBevel(surface, x1, y1, x2, y2, dragging ? bevelDark : bevelLight,
                  dragging ? bevelLight : bevelDark);
        // Six grip lines alternate light and dark, centred from centre - 3 to centre + 2 and inset
        // 4 pixels across.
        if ((style & SB_GRIP) && thumb > 20) {
            int32_t centre = offset + thumb / 2;
            for (int32_t i = 0; i < 6; ++i) {
                at(centre - 3 + i, 4, &x1, &y1);
                Colour565 c = (i & 1) ? gripDark : gripLight;
                if (horizontal)
                    VLine(surface, x1, y1, cross - 8, c);
                else
                    HLine(surface, x1, y1, cross - 8, c);
            }
        }
    } else {
        // Groove of three lines along the middle, ticks, then the thumb image.
        int32_t first = arrows ? thickness + 2 : 1;
        int32_t middle = cross / 2;
        const Colour565 groove[3] = {0xC618, 0x0000, 0x8410};
        for (int32_t i = 0; i < 3; ++i) {
            at(first, middle - 1 + i, &x1, &y1);
            if (horizontal)
                HLine(surface, x1, y1, trackLength - 1, groove[i]);
            else
                VLine(surface, x1, y1, trackLength - 1, groove[i]);
        }
        // tickCount > 1 keeps the divisor non-zero. Ticks run from the thumb's centre at the
        // minimum to its centre at the maximum: first 1, thumb 10, trackLength 110 and 11 ticks
        // give ticks 10 pixels apart, from 6 to 106.
        if (tickCount > 1 && (style & (SB_TICKS_A | SB_TICKS_B))) {
            for (int32_t i = 0; i < tickCount; ++i) {
                int32_t along = first + thumb / 2 + i * (trackLength - thumb) / (tickCount - 1);
                for (uint32_t side : {uint32_t{SB_TICKS_A}, uint32_t{SB_TICKS_B}}) {
                    if (!(style & side)) continue;
                    at(along, side == SB_TICKS_A ? 0 : cross - cross / 2, &x1, &y1);
                    if (horizontal)
                        VLine(surface, x1, y1, cross / 2, frameColour);
                    else
                        HLine(surface, x1, y1, cross / 2, frameColour);
                }
            }
        }
        ImageStripDrawCell(thumbImage, surface, X + thumbLeft, Y + thumbTop, 0, 0);
    }
    // DefaultHandler draws a child's label only on a full pass or when the child was dirty, so
    // this makes the arrows' labels redraw on partial passes too.
    if (arrows) {
        arrow1.flags |= OBJ_DIRTY;
        arrow2.flags |= OBJ_DIRTY;
    }
    // The parent's DefaultHandler already read the dirty bit before this call, so the bar's own
    // label is still drawn.
    flags &= ~OBJ_DIRTY;
    return DefaultHandler(kMsgPaint, reinterpret_cast<uintptr_t>(surface), partial);
}
