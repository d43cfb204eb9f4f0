// quillet [--headless] [--size 240x240] [--scale N] [--record] [FILE.rec]
//         [--screenshot OUT.png [--screen N]] | --help | --version
//
// The recorder. A recording named on the command line is opened and played at start; with
// --record, recording starts at once instead, into that file (made when it does not exist) or
// into a new recording of the recordings folder. With
// --screenshot the program draws screen N (0-3) once, with FILE.rec opened but not played,
// writes the frame as a PNG and exits (used for the README's pictures and the tests).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/desktop/document_type.h"
#include "app/screens/my_game.h"
#include "display/display.h"
#include "display/display_options.h"
#include "display/headless_display.h"
#include "platform/executable_path.h"
#include "platform/host_path.h"
#include "platform/termination.h"

namespace {

constexpr const char* kUsage =
    "usage: quillet [--headless] [--size 240x240] [--scale N] [--record] [FILE.rec]\n"
    "       quillet [--headless] [--size WxH] --screenshot OUT.png [--screen 0-3] [FILE.rec]\n"
    "       quillet --help | --version\n";

int Usage(FILE* out, int code) {
    std::fputs(kUsage, out);
    return code;
}

struct Arguments {
    const char* document = nullptr;
    const char* screenshot = nullptr;
    int screen = 0;
    bool record = false;
};

// 0 to go on, else the exit code (after --help, --version or a bad argument).
int ParseArguments(int argc, char** argv, Arguments* args) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0) return Usage(stdout, 0) - 1;
        if (std::strcmp(arg, "--version") == 0) {
            std::printf("quillet %s\n", QUILLET_VERSION);
            return -1;
        }
        if (std::strcmp(arg, "--record") == 0) {
            args->record = true;
        } else if (std::strcmp(arg, "--screenshot") == 0 && i + 1 < argc) {
            args->screenshot = argv[++i];
        } else if (std::strcmp(arg, "--screen") == 0 && i + 1 < argc) {
            char* end = nullptr;
            long screen = std::strtol(argv[++i], &end, 10);
            if (*end || screen < 0 || screen >= kScreenCount) return Usage(stderr, 2);
            args->screen = static_cast<int>(screen);
        } else if (arg[0] == '-' && arg[1]) {
            std::fprintf(stderr, "quillet: unknown option %s\n", arg);
            return Usage(stderr, 2);
        } else if (!args->document) {
            args->document = arg;
        } else {
            return Usage(stderr, 2);
        }
    }
    return 0;
}

// The recorder as started here: a document that a later start hands over opens and plays as
// one named on the command line does.
class Recorder : public MyGame {
  public:
    void OnOpenDocument(const char* hostPath) override {
        std::string path;
        if (!platform::ProgramPathFromHost(hostPath, &path)) {
            std::fprintf(stderr, "quillet: cannot open %s: the path is too long\n", hostPath);
            return;
        }
        OpenRecording(path.c_str());
        run.Play();
    }
};

}  // namespace

int main(int argc, char** argv) {
    platform::BlockTerminationSignals();
    DisplayOptions options;
    char error[160];
    if (!ParseDisplayArgs(&argc, argv, &options, error, sizeof error)) {
        std::fprintf(stderr, "quillet: %s\n", error);
        return 2;
    }
    SetDisplayOptions(options);
    Arguments args;
    if (int code = ParseArguments(argc, argv, &args)) return code < 0 ? 0 : code;

    std::string document;
    if (args.document && !platform::ProgramPathFromHost(args.document, &document)) {
        std::fprintf(stderr, "quillet: cannot open %s: the path is too long\n", args.document);
        return 1;
    }

    std::string executable;
    if (platform::ExecutablePath(&executable)) RegisterDocumentType(executable.c_str());

    Recorder game;
    // Nobody watches a headless display: no splash there.
    if (options.backend == DisplayBackend::kHeadless) game.splashId = 0;
    // A document to play goes to a program that already runs, by its absolute path (this
    // start's working folder means nothing there).
    if (!document.empty() && !args.record && !args.screenshot &&
        !platform::HostPathFromProgram(document.c_str(), &game.handOverDocument))
        game.handOverDocument.clear();
    if (!CreateProgramWindow(&game, nullptr)) {
        if (game.handOverDocument.empty() || game.documentHandedOver) return 0;
        std::fprintf(stderr, "quillet: the running Quillet did not take %s\n", args.document);
        return 1;
    }
    if (!game.display) return 1;  // the reason has been printed
    platform::CloseWindowOnTermination(game.window);

    if (args.screenshot) {
        if (!document.empty()) game.OpenRecording(document.c_str());
        // The bars show the screen as a tap on them would have left them.
        UIToolBar* tabs = &game.screens.tabBar;
        ToolBarClick(tabs, args.screen < kPlaybackSettingsScreen ? args.screen : 2);
        ToolBarClick(&game.screens.pageBar, args.screen == kPlaybackSettingsScreen ? 1 : 0);
        game.SelectScreen(args.screen);
        game.Frame();
        int saved = SaveFramePng(game.display, args.screenshot);
        game.OnExit();
        if (!saved) std::fprintf(stderr, "quillet: cannot write %s\n", args.screenshot);
        return saved ? 0 : 1;
    }
    if (args.record) {
        game.StartRecording(document.empty() ? nullptr : document.c_str());
    } else if (!document.empty()) {
        game.OpenRecording(document.c_str());
        game.run.Play();
    }
    return game.Run();
}
