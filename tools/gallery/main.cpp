// quillet-gallery [--headless] [--scale N] [--size WxH] [--page N] [--open WHAT]
//                 [--folder PATH] [--screenshot OUT.png [--compare GOLDEN.png]]
//
// Shows the framework's controls on five pages (1 Buttons, 2 Text, 3 Bars, 4 Dialogs, 5 Lists);
// the tab bar at the bottom switches them. The file list of page 5 shows --folder (by default
// the working folder). --page starts on a page. --open opens a dialog or the menu
// of page 4 right away: message, okcancel, yesno, dontshow, long or menu.
//
// With --screenshot the gallery shows the page (and what --open opened), writes the frame as a
// PNG and exits. --compare then checks it pixel for pixel against a golden PNG and exits 1 on
// any difference; with QUILLET_UPDATE_GOLDEN=1 in the environment it writes the golden file
// instead.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "display/display.h"
#include "display/display_options.h"
#include "display/png_writer.h"
#include "framework/surface/image_load.h"
#include "platform/host_path.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"
#include "tools/gallery/gallery.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: quillet-gallery [--headless] [--scale N] [--size WxH] [--page 1-5]\n"
                 "                       [--open message|okcancel|yesno|dontshow|long|menu]\n"
                 "                       [--folder PATH]\n"
                 "                       [--screenshot OUT.png [--compare GOLDEN.png]]\n");
    return 2;
}

int32_t OpenCommand(const char* name) {
    const struct {
        const char* name;
        int32_t command;
    } table[] = {{"message", kCmdMessage},   {"okcancel", kCmdOkCancel}, {"yesno", kCmdYesNo},
                 {"dontshow", kCmdDontShow}, {"long", kCmdLongText},     {"menu", kCmdMenu}};
    for (const auto& entry : table)
        if (std::strcmp(name, entry.name) == 0) return entry.command;
    return 0;
}

// Compares the frame with the golden PNG: 0 when every pixel is the same.
int Compare(const std::vector<uint16_t>& frame, int32_t width, int32_t height, const char* golden) {
    const char* update = std::getenv("QUILLET_UPDATE_GOLDEN");
    if (update && std::strcmp(update, "1") == 0) {
        if (!WriteRgb565Png(golden, frame.data(), width, height, width * 2)) {
            std::fprintf(stderr, "quillet-gallery: cannot write %s\n", golden);
            return 1;
        }
        std::printf("golden written: %s\n", golden);
        return 0;
    }
    std::ifstream in(golden, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::unique_ptr<BitmapSurface> image =
        bytes.empty() ? nullptr : LoadImageFromMemory(bytes.data(), bytes.data() + bytes.size());
    if (!image) {
        std::fprintf(stderr, "quillet-gallery: cannot read golden %s\n", golden);
        return 1;
    }
    if (image->width != width || image->height != height) {
        std::fprintf(stderr, "quillet-gallery: golden %s is %dx%d, the frame %dx%d\n", golden,
                     image->width, image->height, width, height);
        return 1;
    }
    int differ = 0, firstX = -1, firstY = -1;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (image->Row(y)[x] != frame[static_cast<size_t>(y) * width + x]) {
                if (!differ++) {
                    firstX = x;
                    firstY = y;
                }
            }
    if (differ) {
        std::fprintf(stderr,
                     "quillet-gallery: %d pixels differ from %s, the first at (%d, %d): golden "
                     "0x%04X, frame 0x%04X\n",
                     differ, golden, firstX, firstY, image->Row(firstY)[firstX],
                     frame[static_cast<size_t>(firstY) * width + firstX]);
        return 1;
    }
    std::printf("matches %s\n", golden);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    DisplayOptions options;
    char error[160];
    if (!ParseDisplayArgs(&argc, argv, &options, error, sizeof error)) {
        std::fprintf(stderr, "quillet-gallery: %s\n", error);
        return 2;
    }
    SetDisplayOptions(options);
    int page = 1;
    const char* open = nullptr;
    const char* screenshot = nullptr;
    const char* golden = nullptr;
    const char* folder = ".";
    for (int i = 1; i < argc; ++i) {
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) return Usage();
        if (std::strcmp(argv[i], "--page") == 0) {
            page = std::atoi(value);
            if (page < 1 || page > kGalleryPages) return Usage();
        } else if (std::strcmp(argv[i], "--open") == 0) {
            open = value;
            if (!OpenCommand(open)) return Usage();
        } else if (std::strcmp(argv[i], "--screenshot") == 0) {
            screenshot = value;
        } else if (std::strcmp(argv[i], "--compare") == 0) {
            golden = value;
        } else if (std::strcmp(argv[i], "--folder") == 0) {
            folder = value;
        } else {
            return Usage();
        }
        ++i;
    }
    if (golden && !screenshot) return Usage();

    Gallery gallery;
    if (!platform::ProgramPathFromHost(folder, &gallery.listsFolder)) {
        std::fprintf(stderr, "quillet-gallery: cannot show the folder %s\n", folder);
        return 2;
    }
    if (!CreateProgramWindow(&gallery, nullptr) || !gallery.display) return 1;
    gallery.SelectPage(page - 1);
    if (open) {
        // The dialogs and the menu live on page 4; the command comes as if its button was tapped.
        gallery.SelectPage(3);
        PostMessage(gallery.window, kMsgCommand, static_cast<uintptr_t>(OpenCommand(open)), 0);
    }
    if (screenshot) {
        // The frame is drawn first; then, inside whatever loop is open, the shot, then quit.
        gallery.screenshotPath = screenshot;
        PostMessage(gallery.window, kGalleryScreenshot, 0, 0);
        PostQuitMessage(0);
    }
    int result = gallery.Run();
    if (!screenshot) return result;
    if (!gallery.screenshotSaved) {
        std::fprintf(stderr, "quillet-gallery: no screenshot written to %s\n", screenshot);
        return 1;
    }
    if (golden) {
        DisplayParams size = DisplayParameters(gallery.display);
        return Compare(gallery.screenshot, size.width, size.height, golden);
    }
    return 0;
}
