/*
 * Checks that PackRecHeader lays out a 24-byte header as a byte for the codec, a byte for
 * reserved, a 16-bit length and five 32-bit fields, all little-endian. It also checks that
 * UnpackRecHeader restores each value.
 */
#include "app/engine/rec_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RecHeader, PacksEveryFieldLittleEndianAtItsOffset) {
    RecHeader h;
    h.codec = 5;
    h.reserved = 0xA5;
    h.lengthSeconds = 0x1234;
    // A negative loop start is stored in two's complement, so -2 packs as FE FF FF FF at offsets 4
    // to 7.
    h.loopStart = -2;
    h.loopEnd = 0x01020304;
    h.bookmark1 = 0x80000001u;
    h.bookmark2 = 7;
    // All-ones and top-bit values check that the 32-bit bookmarks unpack without sign trouble.
    h.bookmark3 = 0xFFFFFFFFu;
    uint8_t bytes[kRecHeaderSize];
    PackRecHeader(h, bytes);
    const std::vector<uint8_t> expected = {5,    0xA5, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF,
                                           0x04, 0x03, 0x02, 0x01, 0x01, 0,    0,    0x80,
                                           7,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + kRecHeaderSize), expected);

    RecHeader back = UnpackRecHeader(bytes);
    EXPECT_EQ(back.codec, 5);
    EXPECT_EQ(back.reserved, 0xA5);
    EXPECT_EQ(back.lengthSeconds, 0x1234);
    EXPECT_EQ(back.loopStart, -2);
    EXPECT_EQ(back.loopEnd, 0x01020304);
    EXPECT_EQ(back.bookmark1, 0x80000001u);
    EXPECT_EQ(back.bookmark2, 7u);
    EXPECT_EQ(back.bookmark3, 0xFFFFFFFFu);
}

}  // namespace
