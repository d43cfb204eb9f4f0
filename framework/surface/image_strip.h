// ImageStrip: a sheet of equal cells (columns x rows) cut from one image, drawn with a key colour.
#pragma once

#include <cstdint>

#include "framework/surface/surface.h"

struct ImageStrip {
    const Surface* image = nullptr;  // owned by whoever loaded it
    int32_t cellWidth = 0;           // image width / columns
    int32_t cellHeight = 0;          // image height / rows
    Colour565 key = 0;
};

// Cells by integer division of the image size; a column or row count below 1 counts as 1.
void ImageStripInit(ImageStrip* strip, const Surface* image, int32_t columns, int32_t rows,
                    Colour565 key);

// Cell (column, row) at (x, y), skipping key pixels. A row past the last one wraps to the rows
// from the top.
void ImageStripDrawCell(const ImageStrip* strip, Surface* target, int32_t x, int32_t y,
                        int32_t column, int32_t row);
