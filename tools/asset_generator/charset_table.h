// The built-in 8 x 16 character set, taken from a console font (PSF1 with a Unicode table) and
// written out as C++ source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads gzip-compressed PSF1 fonts of 8 x 16 glyphs and picks the glyph of each code page 437
// position through their Unicode tables, from the first font that has it. False with a message
// on failure; positions no font has stay blank and are listed in *missing.
bool ReadCharsetFromPsf(const std::vector<std::string>& paths, uint8_t glyphs[256][16],
                        std::string* missing, std::string* error);

// Writes the table as the source of kCharset8x16 (framework/font/charset_8x16.h).
bool WriteCharsetSource(const std::string& path, const uint8_t glyphs[256][16]);
