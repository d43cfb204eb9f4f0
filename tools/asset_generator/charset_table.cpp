#include "charset_table.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Unicode code point of each code page 437 position (0 and 0xFF are blank cells).
const uint16_t kCodePage437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

bool ReadGzip(const std::string& path, std::vector<uint8_t>* bytes) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t buffer[4096];
    int n;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0)
        bytes->insert(bytes->end(), buffer, buffer + n);
    gzclose(file);
    return n == 0;
}

}  // namespace

namespace {

// Glyph bitmaps of one PSF1 8 x 16 font by Unicode code point.
bool ReadPsf(const std::string& path, std::map<uint16_t, const uint8_t*>* glyphOf,
             std::vector<uint8_t>* psf, std::string* error) {
    if (!ReadGzip(path, psf)) {
        *error = "cannot read " + path;
        return false;
    }
    // PSF1: magic 36 04, mode (1: 512 glyphs, 2: Unicode table), glyph height.
    const std::vector<uint8_t>& bytes = *psf;
    if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04 || bytes[3] != 16 ||
        !(bytes[2] & 2)) {
        *error = path + " is not a PSF1 8x16 font with a Unicode table";
        return false;
    }
    size_t count = (bytes[2] & 1) ? 512 : 256;
    size_t table = 4 + count * 16;
    if (bytes.size() < table) {
        *error = path + " is truncated";
        return false;
    }
    // Unicode table: per glyph, 16-bit code points up to 0xFFFF (0xFFFE starts sequences,
    // which are not single characters and are skipped).
    size_t glyph = 0;
    bool inSequence = false;
    for (size_t i = table; i + 1 < bytes.size() && glyph < count; i += 2) {
        uint16_t u = static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8);
        if (u == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (u == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence && !glyphOf->count(u)) {
            (*glyphOf)[u] = &bytes[4 + glyph * 16];
        }
    }
    return true;
}

}  // namespace

bool ReadCharsetFromPsf(const std::vector<std::string>& paths, uint8_t glyphs[256][16],
                        std::string* missing, std::string* error) {
    // Earlier fonts win; later ones fill the positions the earlier ones lack.
    std::vector<std::vector<uint8_t>> fonts(paths.size());
    std::map<uint16_t, const uint8_t*> glyphOf;
    for (size_t i = 0; i < paths.size(); ++i)
        if (!ReadPsf(paths[i], &glyphOf, &fonts[i], error)) return false;
    for (int c = 0; c < 256; ++c) {
        std::memset(glyphs[c], 0, 16);
        uint16_t u = kCodePage437[c];
        if (u == 0) continue;
        auto found = glyphOf.find(u);
        // The pointers of 10 and 11 are often only present as the plain triangles.
        if (found == glyphOf.end() && (u == 0x25BA || u == 0x25C4))
            found = glyphOf.find(u == 0x25BA ? 0x25B6 : 0x25C0);
        if (found == glyphOf.end()) {
            char name[16];
            std::snprintf(name, sizeof name, " %02X", c);
            *missing += name;
            continue;
        }
        std::memcpy(glyphs[c], found->second, 16);
    }
    return true;
}

bool WriteCharsetSource(const std::string& path, const uint8_t glyphs[256][16]) {
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out) return false;
    std::fprintf(out,
                 "// Generated by tools/asset_generator from console-setup-linux's VGA16\n"
                 "// console fonts (all made from u_vga16.bdf), code page 437 positions.\n"
                 "// Do not edit.\n//\n"
                 "// Copyright (C) 2000, 2001 by Dmitry Bolkhovityanov.  All Rights Reserved.\n"
                 "//\n"
                 "// Permission is hereby granted, free of charge, to any person obtaining a copy\n"
                 "// of this software and associated documentation files (the \"Software\"), to\n"
                 "// deal in the Software without restriction, including without limitation the\n"
                 "// rights to use, copy, modify, merge, publish, distribute, sublicense, and/or\n"
                 "// sell copies of the Software, and to permit persons to whom the Software is\n"
                 "// furnished to do so, subject to the following conditions:\n//\n"
                 "// The above copyright notice and this permission notice shall be included in\n"
                 "// all copies or substantial portions of the Software.\n//\n"
                 "// THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR\n"
                 "// IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,\n"
                 "// FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.  IN NO EVENT SHALL THE\n"
                 "// XFREE86 PROJECT BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER\n"
                 "// IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN\n"
                 "// CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.\n"
                 "//\n"
                 "// Except as contained in this notice, the name of Dmitry Bolkhovityanov shall\n"
                 "// not be used in advertising or otherwise to promote the sale, use or other\n"
                 "// dealings in this Software without prior written authorization from the\n"
                 "// Dmitry Bolkhovityanov.\n\n"
                 "#include \"framework/font/charset_8x16.h\"\n\n"
                 "const uint8_t kCharset8x16[256][16] = {\n");
    for (int c = 0; c < 256; ++c) {
        std::fprintf(out, "    {");
        for (int row = 0; row < 16; ++row)
            std::fprintf(out, "0x%02X%s", glyphs[c][row], row < 15 ? ", " : "");
        std::fprintf(out, "},  // %02X\n", c);
    }
    std::fprintf(out, "};\n");
    return std::fclose(out) == 0;
}
