#include "tools/contact_sheet/sheet_layout.h"

#include <algorithm>
#include <string>

#include "framework/dialogs/dialog_lines.h"
#include "framework/surface/primitives.h"

namespace {

constexpr Colour565 kCaption = 0x2104;
constexpr Colour565 kHeading = 0x0010;
constexpr int kMaxCaptionLines = 8;
constexpr int kRowGap = 12;

}  // namespace

SheetLayout::SheetLayout(Surface* sheet, Font* font) : sheet_(sheet), font_(font) {}

void SheetLayout::Place(int w, int h, const char* caption, int* bx, int* by) {
    const int inner = sheet_->width - 2 * kMargin;
    // The cell: as wide as the box, as wide as the caption up to kCaptionWidth, never wider
    // than the sheet.
    int captionWidth = TextWidth(font_, caption, 0) + 1;
    int cell = std::min(inner, std::max(w, std::min(captionWidth, kCaptionWidth)));
    if (x_ + cell > kMargin + inner && x_ != kMargin) NewRow();

    DialogLine lines[kMaxCaptionLines];
    int count = SplitDialogLines(font_, caption, cell, lines, kMaxCaptionLines);
    // Captions draw into a view of the cell alone, so that a word wider than the cell is cut
    // at its edge.
    int viewHeight = std::max(0, std::min(count * font_->height, sheet_->height - y_));
    Surface view(cell, viewHeight, sheet_->pitch,
                 sheet_->Row(std::min(y_, sheet_->height - 1)) + x_, false);
    for (int i = 0; i < count && viewHeight > 0; ++i) {
        std::string line(caption + lines[i].start, lines[i].length);
        DrawText(font_, &view, 0, i * font_->height, line.c_str(), kCaption, 0);
    }
    int captionHeight = count * font_->height + 2;
    *bx = x_;
    *by = y_ + captionHeight;
    x_ += cell + 16;
    rowHeight_ = std::max(rowHeight_, captionHeight + h);
}

void SheetLayout::NewRow() {
    x_ = kMargin;
    y_ += rowHeight_ + kRowGap;
    rowHeight_ = 0;
}

void SheetLayout::Heading(const char* text) {
    if (x_ != kMargin) NewRow();
    DrawText(font_, sheet_, kMargin, y_, text, kHeading, 0);
    HLine(sheet_, kMargin, y_ + font_->height + 1, sheet_->width - 2 * kMargin, kHeading);
    y_ += font_->height + 8;
}
