// Image loading: BMP (8 and 24 bit), GIF and PNG into RGB565; damaged input gives none.
#include <gtest/gtest.h>

#include <vector>

#include "framework/surface/image_load.h"
#include "platform/host_path.h"
#include "support/fixtures.h"
#include "surface_test_util.h"

using surface_test::MakeBmp;

namespace {

// The loader takes a begin and an end pointer into the bytes.
std::unique_ptr<BitmapSurface> Load(const std::vector<uint8_t>& bytes) {
    return LoadImageFromMemory(bytes.data(), bytes.data() + bytes.size());
}

std::vector<uint8_t> ResourceBytes(const char* type, int id) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    EXPECT_TRUE(platform::FindResource(nullptr, type, id, &data, &size)) << type << " " << id;
    // A resource that is not found gives an empty vector, and the EXPECT above has already
    // recorded the failure.
    return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>{};
}

}  // namespace

TEST(SurfaceImageLoad, TwentyFourBitBmpBecomesRgb565TopRowFirst) {
    // MakeBmp takes pixels top row first and stores them bottom-up, so these checks show that the
    // loader flips the rows. 0x070307 has every component below the bits that RGB565 keeps, so it
    // becomes 0.
    std::unique_ptr<BitmapSurface> image =
        Load(MakeBmp(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x002080, 0x070307}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pitch, 8);
    EXPECT_EQ(image->Row(0)[0], 0xF800);
    EXPECT_EQ(image->Row(0)[1], 0x07E0);
    EXPECT_EQ(image->Row(0)[2], 0x001F);
    EXPECT_EQ(image->Row(1)[0], 0xFFFF);
    EXPECT_EQ(image->Row(1)[1], MakeColour(0x00, 0x20, 0x80));
    EXPECT_EQ(image->Row(1)[2], 0x0000);
}

TEST(SurfaceImageLoad, EightBitPaletteBmpUsesItsPalette) {
    std::unique_ptr<BitmapSurface> image =
        Load(MakeBmp(5, 1, {0, 1, 2, 1, 0}, {0x000000, 0xE0E0E0, 0xFF00FF}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Row(0)[0], 0x0000);
    EXPECT_EQ(image->Row(0)[1], MakeColour(224, 224, 224));
    EXPECT_EQ(image->Row(0)[2], 0xF81F);
    EXPECT_EQ(image->Row(0)[3] & 31, 28);  // the blue channel that text coverage reads
}

TEST(SurfaceImageLoad, GifAndPngResourcesDecode) {
    std::unique_ptr<BitmapSurface> splash = LoadImageResource(2, platform::kGifResource);
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->width, 240);
    EXPECT_EQ(splash->height, 320);
    std::unique_ptr<BitmapSurface> icon = LoadImageResource(120, platform::kIconResource);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
}

// Per the test's name, id 100 has no GIF, yet asking for it as a GIF still gives a 240-wide image.
// An unknown id gives nothing, and so does id 2 asked for as a bitmap.
TEST(SurfaceImageLoad, AMissingResourceOfANamedTypeFallsBackToTheBitmap) {
    std::unique_ptr<BitmapSurface> viaGif = LoadImageResource(100, platform::kGifResource);
    ASSERT_TRUE(viaGif);
    EXPECT_EQ(viaGif->width, 240);
    EXPECT_FALSE(LoadImageResource(9999, platform::kGifResource));
    EXPECT_FALSE(LoadImageResource(2, platform::kBitmapResource));
}

TEST(SurfaceImageLoad, TruncatedImagesGiveNone) {
    const std::vector<uint8_t> whole[] = {
        MakeBmp(4, 3, std::vector<uint32_t>(12, 0x808080)),
        MakeBmp(6, 2, std::vector<uint32_t>(12, 1), {0, 0xFFFFFF}),
        ResourceBytes(platform::kGifResource, 2),
        ResourceBytes(platform::kIconResource, 120),
    };
    for (const std::vector<uint8_t>& bytes : whole) {
        ASSERT_TRUE(Load(bytes));
        // Every shorter prefix must fail. The step 1 + cut / 16 tries each cut from 0 to 16 and
        // then spaces the cuts out as they grow.
        for (size_t cut = 0; cut < bytes.size(); cut += 1 + cut / 16) {
            std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
            EXPECT_FALSE(Load(part)) << "cut at " << cut << " of " << bytes.size();
        }
    }
}

TEST(SurfaceImageLoad, AbsurdSizesAndGarbageGiveNone) {
    std::vector<uint8_t> huge = MakeBmp(2, 2, {0, 0, 0, 0});
    // Bytes 18–21 hold the little-endian width after the 14-byte file header and the 4-byte header
    // size. Width 2 becomes 0x7F0000FF.
    huge[18] = 0xFF;  // width 0x000000FF -> 0x7F0000FF with the next bytes
    huge[21] = 0x7F;
    EXPECT_FALSE(Load(huge));
    std::vector<uint8_t> garbage(300);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 73 + 11);
    EXPECT_FALSE(Load(garbage));
    // The BMP signature alone must not make garbage load.
    garbage[0] = 'B';
    garbage[1] = 'M';
    EXPECT_FALSE(Load(garbage));
    EXPECT_FALSE(LoadImageFromMemory(nullptr, nullptr));
}

TEST(SurfaceImageLoad, ImageFilesAreReadThroughTheProgramPath) {
    test::TempDir dir;
    test::WriteFileBytes(dir.File("dot.bmp"), MakeBmp(1, 1, {0x00FF00}));
    std::string programPath;
    // The file is written at a host path and read back through its program-path form. A missing
    // file gives no image.
    ASSERT_TRUE(platform::ProgramPathFromHost(dir.File("dot.bmp").c_str(), &programPath));
    std::unique_ptr<BitmapSurface> image = LoadImageFile(programPath.c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Row(0)[0], 0x07E0);
    std::string missing;
    ASSERT_TRUE(platform::ProgramPathFromHost(dir.File("none.bmp").c_str(), &missing));
    EXPECT_FALSE(LoadImageFile(missing.c_str()));
}
