// The platform's small file icons: 16 x 16 icons indexed by FileIconIndex (0 folder, 1 file),
// loaded from the program's icon bitmap on first use.
#pragma once

#include <cstdint>

#include "framework/surface/image_strip.h"

// None when the bitmap cannot be loaded.
const ImageStrip* SystemFileIcons();
// The icon of an entry with these attributes.
int32_t FileIconIndex(const char* name, uint32_t attributes);
