// Completeness checks of image files before decoding: the decoder fills missing data with
// zeros instead of failing, so a truncated file is recognised here and refused.
#pragma once

#include <cstddef>
#include <cstdint>

// False when the bytes are a BMP whose pixel rows, or a GIF whose first image's data, run past
// the end. Other formats (and BMPs with run-length coding) are left to the decoder.
bool ImageBytesComplete(const uint8_t* data, size_t size);
