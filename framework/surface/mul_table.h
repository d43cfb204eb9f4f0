// Scaling of 5-bit values: MulTable[i][j] = ceil(i x j / 31) for i, j in 0..31. Used for text
// coverage and for the multiply of the screen blend. The table is built at compile time, so it
// is ready before the first drawing.
#pragma once

#include <array>
#include <cstdint>

using MulTableRows = std::array<std::array<uint8_t, 32>, 32>;

extern const MulTableRows MulTable;
