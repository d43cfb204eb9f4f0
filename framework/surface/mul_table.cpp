/*
 * Fills the 32 x 32 product table at compile time.
 */
#include "framework/surface/mul_table.h"

namespace {

constexpr MulTableRows BuildMulTable() {
    MulTableRows t{};
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) t[i][j] = static_cast<uint8_t>((i * j + 30) / 31);
    return t;
}

}  // namespace

constexpr MulTableRows MulTable = BuildMulTable();
