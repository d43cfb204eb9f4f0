/*
 * Tests the contact-sheet program through its in-process entry point, and tests its caption layout
 * directly. The help and usage-error tests run inside a fresh current folder and then check that
 * the folder is still empty, so a stray file written under an option's name would be caught. The
 * writing test reads only the PNG header and checks the size. The layout test places captions on a
 * small white surface, marks each returned box in black and scans for ink outside the allowed
 * margins.
 */
#include "tools/contact_sheet/contact_sheet.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "command_runner.h"
#include "framework/font/font.h"
#include "framework/surface/primitives.h"
#include "support/fixtures.h"
#include "tools/contact_sheet/sheet_layout.h"

namespace {

CommandResult RunSheet(std::vector<std::string> args) {
    return RunCommand(RunContactSheet, "quillet-contact-sheet", std::move(args));
}

// Runs the test body in a fresh current folder, so that a file written under an option's
// name would show up there.
class InTempFolder {
  public:
    // Members are built in declaration order, so folder exists before old_ records the starting
    // folder. The destructor body restores the old folder before folder's own destructor runs.
    InTempFolder() : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder.path());
    }
    ~InTempFolder() { std::filesystem::current_path(old_); }
    bool Empty() const { return std::filesystem::is_empty(folder.path()); }
    test::TempDir folder;

  private:
    std::filesystem::path old_;
};

TEST(ContactSheet, HelpPrintsTheUsageAndWritesNothing) {
    InTempFolder here;
    for (const char* option : {"--help", "-h"}) {
        CommandResult r = RunSheet({option});
        EXPECT_EQ(r.status, 0) << option;
        // rfind from position 0 can only match at 0, so this is a starts-with test.
        EXPECT_EQ(r.out.rfind("usage: quillet-contact-sheet OUT.png\n", 0), 0u) << r.out;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    EXPECT_TRUE(here.Empty());
}

TEST(ContactSheet, UnknownOptionsAndWrongOperandCountsAreUsageErrors) {
    InTempFolder here;
    // The cases are no operand, unknown long and short options, an unknown option before a valid
    // operand, two operands, and "--" alone, which ends the options but leaves no operand.
    const std::vector<std::vector<std::string>> wrong = {
        {}, {"--bogus"}, {"-x"}, {"--bogus", "sheet.png"}, {"a.png", "b.png"}, {"--"},
    };
    for (const auto& args : wrong) {
        std::string shown = args.empty() ? "(none)" : args[0];
        CommandResult r = RunSheet(args);
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_NE(r.err.find("usage: quillet-contact-sheet OUT.png"), std::string::npos) << shown;
        EXPECT_TRUE(r.out.empty()) << shown;
        // "--" and the empty argument list are skipped here, because neither names an unknown
        // option.
        if (!args.empty() && args[0][0] == '-' && args[0] != "--") {
            EXPECT_NE(r.err.find("unknown option '" + args[0] + "'"), std::string::npos) << r.err;
        }
    }
    EXPECT_TRUE(here.Empty());
}

TEST(ContactSheet, WritesTheSheetAsAPngAndNamesAnUnwritablePath) {
    test::TempDir folder;
    std::string path = folder.File("sheet.png");
    // After "--" a name that starts with a dash is the output file.
    std::string dashed = folder.File("-dashed.png");
    ASSERT_EQ(RunSheet({path}).status, 0);
    ASSERT_EQ(RunSheet({"--", dashed}).status, 0);
    for (const std::string& file : {path, dashed}) {
        std::vector<uint8_t> bytes = test::ReadFileBytes(file);
        int w = 0, h = 0, channels = 0;
        // stbi_info_from_memory parses only the header and returns 1 when it recognises the image,
        // so the size is checked without decoding the pixels.
        ASSERT_EQ(stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels), 1)
            << file;
        EXPECT_EQ(w, 760);
        EXPECT_GT(h, 1000);
    }
    // The folder "missing" is never created, so the write must fail with status 1.
    CommandResult r = RunSheet({folder.File("missing/sheet.png")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

TEST(ContactSheet, CaptionsWrapInsideTheirCellAndNeverLeaveTheSheet) {
    Font font;
    ASSERT_EQ(FontLoad(&font, nullptr, 1), 1);
    constexpr Colour565 kBack = 0xFFFF;
    std::unique_ptr<Surface> sheet = CreateSurface(200, 300);
    ClearSurface(sheet.get(), kBack);
    SheetLayout layout(sheet.get(), &font);
    const char* const captions[] = {
        "104  17x26  a thumb with a caption far wider than its box",
        "unbreakable_caption_that_is_much_wider_than_any_cell",
        "124  32x16  icons",
    };
    std::vector<int> tops;
    for (const char* caption : captions) {
        int bx, by;
        // The box is 17 x 26, so its inclusive corners are (bx, by) and (bx + 16, by + 25).
        layout.Place(17, 26, caption, &bx, &by);
        FillRect(sheet.get(), bx, by, bx + 16, by + 25, 0x0000, 0);
        tops.push_back(by);
    }
    // Scans the half-open rectangle [x0, x1) x [y0, y1) and stops at the first pixel that is not
    // background.
    auto inked = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (GetPixel(sheet.get(), x, y) != kBack) return true;
        return false;
    };
    // Nothing in the right margin, or past the widest cell a caption may take.
    int cellEnd = SheetLayout::kMargin + SheetLayout::kCaptionWidth;
    EXPECT_FALSE(inked(200 - SheetLayout::kMargin, 200, 0, 300));
    // The scan stops at the second box's top, so it covers the first two captions and the first
    // box.
    EXPECT_FALSE(inked(cellEnd, 200, 0, tops[1]));
    // The long caption took more than one line above its box, and the next one starts on a
    // new row below that box.
    EXPECT_GE(tops[0], SheetLayout::kMargin + 2 * font.height);
    // Ink in the second text line's band shows that the first caption wrapped.
    EXPECT_TRUE(inked(SheetLayout::kMargin, cellEnd, SheetLayout::kMargin + font.height,
                      SheetLayout::kMargin + 2 * font.height));
    EXPECT_GT(tops[1], tops[0] + 26);
}

}  // namespace
