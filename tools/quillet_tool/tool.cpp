/*
 * Parses the command line and dispatches to the info, export and import commands. RunQuilletTool
 * matches argv[1] against the help, version and command names. Info and export need an exact
 * argument count. Import is parsed by Import, which accepts its options and two paths in any
 * order. The usage text goes to `out` for --help with status 0, or to `err` with status 2 when no
 * command is given. Other argument errors print one line through Fail and return 1.
 */
#include "tool.h"

#include <cstdlib>
#include <cstring>

#include "commands.h"
#include "tool_support.h"

namespace {

const char kUsage[] =
    "Usage:\n"
    "  quillet-tool info FILE.rec\n"
    "      Show a recording's codec, sample rate, blocks, length, loop points and bookmarks.\n"
    "  quillet-tool export FILE.rec OUT.wav\n"
    "      Write the recording as a 16-bit mono PCM WAV file at its sample rate.\n"
    "  quillet-tool import IN OUT.rec --quality N [--force]\n"
    "      Make a recording from any sound file libsndfile reads (WAV, FLAC, Ogg...):\n"
    "      channels are mixed to mono and the rate is converted to the quality's rate.\n"
    "      An existing OUT.rec is replaced only with --force.\n"
    "  quillet-tool --help | --version\n"
    "\n"
    "Qualities:\n"
    "  0  8Khz GSM      (GSM 06.10, 8000 Hz)\n"
    "  1  8Khz ADPCM    2  11Khz ADPCM    3  22Khz ADPCM    4  32Khz ADPCM    5  44Khz ADPCM\n"
    "  6  8Khz          7  11Khz          8  22Khz          9  44Khz          (16-bit PCM)\n";

// Only a whole decimal string from 0 to 9 passes: "5" is accepted, while "", "5x", "-1" and "10"
// are rejected, since strtol must consume every character.
bool ParseQuality(const char* text, CodecId* quality) {
    char* end = nullptr;
    long value = strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 9) return false;
    *quality = static_cast<CodecId>(value);
    return true;
}

// Scans argv from index 2: --force and --quality may appear anywhere, and the first two words not
// starting with '-' become IN and OUT.rec in that order.
int Import(int argc, char** argv, FILE* err) {
    const char* paths[2] = {nullptr, nullptr};
    int pathCount = 0;
    bool force = false;
    const char* qualityText = nullptr;
    for (int i = 2; i < argc; ++i) {
        if (!strcmp(argv[i], "--force")) {
            force = true;
        } else if (!strcmp(argv[i], "--quality")) {
            // The number is taken from the next argument; when none is left this is an error
            // rather than a read past argv. A later --quality replaces an earlier one.
            if (++i == argc) return Fail(err, "--quality needs a number from 0 to 9");
            qualityText = argv[i];
        } else if (pathCount < 2 && argv[i][0] != '-') {
            paths[pathCount++] = argv[i];
        } else {
            return Fail(err, "import: unexpected argument '%s' (see --help)", argv[i]);
        }
    }
    // Paths are checked before the quality, so a call missing both reports the paths first.
    if (pathCount != 2) return Fail(err, "import needs IN and OUT.rec (see --help)");
    if (!qualityText) return Fail(err, "import needs --quality N (0 to 9)");
    CodecId quality;
    if (!ParseQuality(qualityText, &quality)) {
        return Fail(err, "--quality must be a number from 0 to 9, not '%s'", qualityText);
    }
    return ImportCommand(paths[0], paths[1], quality, force, err);
}

}  // namespace

// Returns 0 for help and version, 2 when no command is given, and otherwise the status from Fail
// or the chosen command.
int RunQuilletTool(int argc, char** argv, FILE* out, FILE* err) {
    if (argc < 2) {
        fputs(kUsage, err);
        return 2;
    }
    const char* command = argv[1];
    if (!strcmp(command, "--help") || !strcmp(command, "-h")) {
        fputs("quillet-tool: inspect, convert and create Quillet recordings.\n\n", out);
        fputs(kUsage, out);
        return 0;
    }
    if (!strcmp(command, "--version")) {
        fprintf(out, "quillet-tool %s\n", QUILLET_VERSION);
        return 0;
    }
    if (!strcmp(command, "info")) {
        if (argc != 3) return Fail(err, "info needs one FILE.rec (see --help)");
        return InfoCommand(argv[2], out, err);
    }
    if (!strcmp(command, "export")) {
        if (argc != 4) return Fail(err, "export needs FILE.rec and OUT.wav (see --help)");
        return ExportCommand(argv[2], argv[3], err);
    }
    if (!strcmp(command, "import")) return Import(argc, argv, err);
    return Fail(err, "unknown command '%s' (see --help)", command);
}
