// Lays boxes out in rows across a sheet of fixed width, each under a caption. A caption wider
// than its box wraps within the cell (a box narrower than kCaptionWidth still gets that much
// room for its caption), so no text runs past the cell or off the sheet.
#pragma once

#include "framework/font/font.h"
#include "framework/surface/surface.h"

class SheetLayout {
  public:
    static constexpr int kMargin = 10;
    static constexpr int kCaptionWidth = 120;

    // Draws captions and headings onto the sheet in the font; both must outlive the layout.
    SheetLayout(Surface* sheet, Font* font);

    // Places a w x h box with its caption in the current row, or at the start of the next row
    // when the row has no room left. Gives the box's top-left corner.
    void Place(int w, int h, const char* caption, int* bx, int* by);
    // Ends the current row.
    void NewRow();
    // A heading line with a rule under it, on a row of its own.
    void Heading(const char* text);
    // The first sheet row below everything placed so far (after NewRow).
    int Bottom() const { return y_; }
    Surface* surface() const { return sheet_; }

  private:
    Surface* sheet_;
    Font* font_;
    int x_ = kMargin, y_ = kMargin, rowHeight_ = 0;
};
