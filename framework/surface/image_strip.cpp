/*
 * Cuts an image into a grid of equal cells. ImageStripInit stores the image and cell size once,
 * and ImageStripDrawCell copies one cell with the key colour left transparent.
 */
#include "framework/surface/image_strip.h"

#include "framework/surface/blit.h"

void ImageStripInit(ImageStrip* strip, const Surface* image, int32_t columns, int32_t rows,
                    Colour565 key) {
    if (!strip) return;
    strip->image = image;
    // Integer division drops the remainder: a 100-pixel-wide image in 3 columns gives 33-pixel
    // cells, and the last column of pixels is never drawn.
    strip->cellWidth = image ? image->width / (columns < 1 ? 1 : columns) : 0;
    strip->cellHeight = image ? image->height / (rows < 1 ? 1 : rows) : 0;
    strip->key = key;
}

void ImageStripDrawCell(const ImageStrip* strip, Surface* target, int32_t x, int32_t y,
                        int32_t column, int32_t row) {
    if (!strip || !strip->image || strip->image->height < 1) return;
    // With cellHeight 16 and height 48, row 4 starts at 64 % 48 = 16; a negative row gives a
    // negative remainder, which is moved up by the height.
    int64_t sy = (int64_t{strip->cellHeight} * row) % strip->image->height;
    if (sy < 0) sy += strip->image->height;
    Blit(target, x, y, strip->cellWidth, strip->cellHeight, strip->image,
         static_cast<int32_t>(int64_t{strip->cellWidth} * column), static_cast<int32_t>(sy), 0,
         strip->key, BLIT_KEY);
}
