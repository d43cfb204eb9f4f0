/*
 * Prints a recording's codec, sample rate, block layout, lengths, loop points and bookmarks to
 * `out`, one labelled line each. It does so after OpenRecordingForTool has loaded the header and
 * checked the codec. Returns 1 when opening fails, else 0.
 */
#include <string>

#include "app/engine/format_time.h"
#include "app/engine/recording_engine.h"
#include "commands.h"
#include "tool_support.h"

int InfoCommand(const char* recording, FILE* out, FILE* err) {
    RecordingEngine engine;
    if (!OpenRecordingForTool(engine, recording, err)) return 1;

    const CodecId id = engine.codec();
    // Never zero here, since OpenRecordingForTool rejected unknown codecs, so the division and
    // remainder below are defined.
    const int64_t blockBytes = CodecBlockBytes(id);
    const RecHeader& h = engine.header;
    fprintf(out, "file:           %s\n", recording);
    fprintf(out, "codec:          %d \"%s\"\n", id, CodecName(id));
    fprintf(out, "sample rate:    %d Hz\n", engine.params().sampleRate);
    fprintf(out, "block bytes:    %lld\n", static_cast<long long>(blockBytes));
    // For example, 1000 data bytes in 256-byte blocks give 3 whole blocks and 232 partial bytes.
    fprintf(out, "whole blocks:   %lld\n", static_cast<long long>(engine.dataSize / blockBytes));
    fprintf(out, "partial bytes:  %lld\n", static_cast<long long>(engine.dataSize % blockBytes));
    // FormatTime shares one buffer: each value is printed before the next is formatted.
    fprintf(out, "length:         %s\n", FormatTime(static_cast<int>(engine.lengthSeconds)));
    // The header's stored value, printed raw beside the engine's computed length above so the two
    // can be compared.
    fprintf(out, "stored length:  %u s\n", static_cast<unsigned>(h.lengthSeconds));
    fprintf(out, "loop start:     %s\n", FormatTime(h.loopStart));
    fprintf(out, "loop end:       %s\n", FormatTime(h.loopEnd));
    // Gathered into an array so one loop prints all three.
    const uint32_t bookmarks[3] = {h.bookmark1, h.bookmark2, h.bookmark3};
    for (int i = 0; i < 3; ++i) {
        fprintf(out, "bookmark %d:     %s\n", i + 1, FormatTime(static_cast<int>(bookmarks[i])));
    }
    return 0;
}
