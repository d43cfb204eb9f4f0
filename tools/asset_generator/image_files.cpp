/*
 * Turns a 565 Surface into BMP, GIF or PNG file bytes in memory, and writes byte vectors to disk.
 * Palette collects the distinct colours in first-seen order. EncodeBmp uses it to choose between
 * 8-bit indexed and 24-bit rows, while EncodeGif requires it to fit and feeds the indices through
 * Lzw and CodeWriter. The PNG paths expand each pixel with ExpandColour and hand the bytes to
 * stb_image_write through PngOf. EncodePngWithAlpha derives opacity by comparing two drawings of
 * one image, one on black and one on white.
 */
#include "image_files.h"

#include <algorithm>
#include <cstdio>
#include <map>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace {

// Little-endian, as both BMP and GIF store their multi-byte fields.
void Put16(std::vector<uint8_t>* out, uint32_t v) {
    out->push_back(v & 0xFF);
    out->push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>* out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The colours of the image in first-seen order, with each colour's index; false past 256.
bool Palette(const Surface& image, std::vector<Colour565>* colours,
             std::map<Colour565, uint8_t>* index) {
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            Colour565 c = image.Row(y)[x];
            if (index->count(c)) continue;
            // A 257th distinct colour stops the scan, leaving colours and index holding only the
            // first 256.
            if (colours->size() == 256) return false;
            (*index)[c] = static_cast<uint8_t>(colours->size());
            colours->push_back(c);
        }
    return true;
}

// Packs variable-width LZW codes into bytes, least significant bit first.
class CodeWriter {
  public:
    void Write(uint32_t code, int bits) {
        // Bits pile up above those still pending; count_ is below 8 after each call and codes are
        // at most 12 bits, so the buffer holds at most 19 bits.
        buffer_ |= code << count_;
        count_ += bits;
        while (count_ >= 8) {
            bytes.push_back(buffer_ & 0xFF);
            buffer_ >>= 8;
            count_ -= 8;
        }
    }
    void Flush() {
        // The last partial byte goes out with its unused high bits zero.
        if (count_ > 0) bytes.push_back(buffer_ & 0xFF);
        buffer_ = 0;
        count_ = 0;
    }
    std::vector<uint8_t> bytes;

  private:
    uint32_t buffer_ = 0;
    int count_ = 0;
};

// GIF LZW of 8-bit indices with minimum code size 8.
std::vector<uint8_t> Lzw(const std::vector<uint8_t>& indices) {
    constexpr uint32_t kClear = 256, kEnd = 257, kFirst = 258, kLimit = 4096;
    CodeWriter out;
    // Prefix codes stay below 4096, so prefix << 8 | byte fits easily in 32 bits.
    std::map<uint32_t, uint16_t> table;  // prefix code << 8 | byte -> code
    int size = 9;
    uint32_t next = kFirst;
    out.Write(kClear, size);
    uint32_t prefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        uint32_t key = prefix << 8 | indices[i];
        auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        // The current prefix cannot be extended by this byte, so its code is emitted and prefix
        // plus byte becomes the next table entry.
        out.Write(prefix, size);
        table[key] = static_cast<uint16_t>(next++);
        // The decoder widens its codes once its table (one entry behind ours) reaches 2^size.
        if (next - 1 == (1u << size) && size < 12) ++size;
        // With all 4096 codes used, a clear code is sent at the current width (12), and both sides
        // restart at 9 bits with an empty table.
        if (next == kLimit) {
            out.Write(kClear, size);
            table.clear();
            size = 9;
            next = kFirst;
        }
        // The byte that broke the match starts the next string.
        prefix = indices[i];
    }
    // The string still pending is flushed, then the end code, at the final width.
    out.Write(prefix, size);
    out.Write(kEnd, size);
    out.Flush();
    return out.bytes;
}

}  // namespace

void ExpandColour(Colour565 c, uint8_t* r, uint8_t* g, uint8_t* b) {
    uint32_t r5 = c >> 11, g6 = (c >> 5) & 63, b5 = c & 31;
    *r = static_cast<uint8_t>(r5 << 3 | r5 >> 2);
    *g = static_cast<uint8_t>(g6 << 2 | g6 >> 4);
    *b = static_cast<uint8_t>(b5 << 3 | b5 >> 2);
}

std::vector<uint8_t> EncodeBmp(const Surface& image) {
    std::vector<Colour565> colours;
    std::map<Colour565, uint8_t> index;
    bool paletted = Palette(image, &colours, &index);
    int bits = paletted ? 8 : 24;
    // Rows are padded to a multiple of 4 bytes; for example, 10 pixels at 24 bits is 30 bytes,
    // giving a stride of 32.
    uint32_t stride = ((image.width * bits / 8) + 3) & ~3u;
    uint32_t paletteBytes = paletted ? static_cast<uint32_t>(colours.size()) * 4 : 0;
    // The palette starts after the 14-byte file header and the 40-byte info header.
    uint32_t offset = 14 + 40 + paletteBytes;
    uint32_t size = offset + stride * image.height;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(&out, size);
    Put32(&out, 0);
    Put32(&out, offset);
    Put32(&out, 40);
    Put32(&out, image.width);
    Put32(&out, image.height);  // bottom-up rows
    Put16(&out, 1);
    Put16(&out, bits);
    Put32(&out, 0);  // no compression
    Put32(&out, stride * image.height);
    // 2835 pixels per metre, both horizontally and vertically.
    Put32(&out, 2835);
    Put32(&out, 2835);
    Put32(&out, paletted ? colours.size() : 0);
    Put32(&out, 0);
    for (Colour565 c : colours) {
        // Without a palette, colours may still hold up to 256 entries from Palette, but none are
        // written.
        if (!paletted) break;
        uint8_t r, g, b;
        ExpandColour(c, &r, &g, &b);
        out.insert(out.end(), {b, g, r, 0});
    }
    // The positive height in the header means the last row is stored first.
    for (int32_t y = image.height - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int32_t x = 0; x < image.width; ++x) {
            Colour565 c = image.Row(y)[x];
            if (paletted) {
                out.push_back(index[c]);
            } else {
                uint8_t r, g, b;
                ExpandColour(c, &r, &g, &b);
                out.insert(out.end(), {b, g, r});
            }
        }
        // Zero-fills the row up to the padded stride.
        out.resize(start + stride, 0);
    }
    return out;
}

std::vector<uint8_t> EncodeGif(const Surface& image) {
    std::vector<Colour565> colours;
    std::map<Colour565, uint8_t> index;
    if (!Palette(image, &colours, &index)) return {};
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(&out, image.width);
    Put16(&out, image.height);
    out.push_back(0xF7);  // global colour table of 256 entries, 8 bits per primary
    out.push_back(0);
    out.push_back(0);
    // The flags declare 256 entries, so the table is always that long; unused entries are black.
    for (int i = 0; i < 256; ++i) {
        uint8_t r = 0, g = 0, b = 0;
        if (i < static_cast<int>(colours.size())) ExpandColour(colours[i], &r, &g, &b);
        out.insert(out.end(), {r, g, b});
    }
    // Image descriptor covering the whole screen at (0, 0).
    out.push_back(',');
    Put16(&out, 0);
    Put16(&out, 0);
    Put16(&out, image.width);
    Put16(&out, image.height);
    out.push_back(0);  // no local table, not interlaced
    out.push_back(8);  // minimum code size
    std::vector<uint8_t> indices;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) indices.push_back(index[image.Row(y)[x]]);
    std::vector<uint8_t> data = Lzw(indices);
    // Image data goes in sub-blocks of at most 255 bytes, each led by its length; a zero-length
    // block and the ';' trailer end the file.
    for (size_t i = 0; i < data.size(); i += 255) {
        size_t n = std::min<size_t>(255, data.size() - i);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), data.begin() + i, data.begin() + i + n);
    }
    out.push_back(0);
    out.push_back(';');
    return out;
}

namespace {

std::vector<uint8_t> PngOf(const std::vector<uint8_t>& pixels, int width, int height,
                           int channels) {
    std::vector<uint8_t> out;
    // Rows are packed with no padding, so the stride is width times channels.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data),
                          static_cast<uint8_t*>(data) + size);
        },
        &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Surface& image) {
    std::vector<uint8_t> rgb;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            uint8_t r, g, b;
            ExpandColour(image.Row(y)[x], &r, &g, &b);
            rgb.insert(rgb.end(), {r, g, b});
        }
    return PngOf(rgb, image.width, image.height, 3);
}

std::vector<uint8_t> EncodePngWithAlpha(const Surface& onBlack, const Surface& onWhite) {
    if (onBlack.width != onWhite.width || onBlack.height != onWhite.height) return {};
    std::vector<uint8_t> rgba;
    for (int32_t y = 0; y < onBlack.height; ++y)
        for (int32_t x = 0; x < onBlack.width; ++x) {
            uint8_t b[3], w[3];
            ExpandColour(onBlack.Row(y)[x], &b[0], &b[1], &b[2]);
            ExpandColour(onWhite.Row(y)[x], &w[0], &w[1], &w[2]);
            // Over black a pixel is colour x alpha, over white that plus (1 - alpha) x white:
            // the difference is the see-through part. The three channels are averaged.
            int through = 0;
            for (int c = 0; c < 3; ++c) through += std::max(0, w[c] - b[c]);
            // A pixel black on both backgrounds gives through 765 and alpha 0; a pixel identical
            // on both gives alpha 255; a pixel at 128 over black and 255 over white gives through
            // 381 and alpha 128.
            int alpha = 255 - (through + 1) / 3;
            for (int c = 0; c < 3; ++c)
                rgba.push_back(alpha == 0 ? 0
                                          : static_cast<uint8_t>(
                                                std::min(255, (b[c] * 255 + alpha / 2) / alpha)));
            rgba.push_back(static_cast<uint8_t>(alpha));
        }
    return PngOf(rgba, onBlack.width, onBlack.height, 4);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // The write result is kept so that fclose still runs after a short write.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
