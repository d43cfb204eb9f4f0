/*
 * Holds the fixed table of the ten codecs, indexed by identifier. Every accessor goes through
 * FindCodec, so an identifier outside 0..9 gets a fallback ("Unknown" or 0) and never reads past
 * the table.
 */
#include "app/engine/codec_table.h"

namespace {

// The row order is the identifier order: row 0 is GSM, rows 1 to 5 are ADPCM and rows 6 to 9 are
// 16-bit PCM.
const CodecInfo kCodecs[kCodecCount] = {
    {"8Khz GSM", CodecKind::Gsm, 8000, 0, 33, 1, 1650},
    {"8Khz ADPCM", CodecKind::Adpcm, 8000, 3, 80, 1, 4000},
    {"11Khz ADPCM", CodecKind::Adpcm, 11025, 3, 80, 1, 5512},
    {"22Khz ADPCM", CodecKind::Adpcm, 22050, 3, 80, 1, 11025},
    {"32Khz ADPCM", CodecKind::Adpcm, 32000, 3, 80, 1, 16000},
    {"44Khz ADPCM", CodecKind::Adpcm, 44100, 3, 80, 1, 22050},
    {"8Khz", CodecKind::Pcm, 8000, 0, 160, 2, 16000},
    {"11Khz", CodecKind::Pcm, 11025, 0, 160, 2, 22050},
    {"22Khz", CodecKind::Pcm, 22050, 0, 160, 2, 44100},
    {"44Khz", CodecKind::Pcm, 44100, 0, 160, 2, 88200},
};

}  // namespace

const CodecInfo* FindCodec(CodecId id) {
    return id >= 0 && id < kCodecCount ? &kCodecs[id] : nullptr;
}

const char* CodecName(CodecId id) {
    const CodecInfo* codec = FindCodec(id);
    return codec ? codec->name : "Unknown";
}

int32_t CodecBitRate(CodecId id) {
    const CodecInfo* codec = FindCodec(id);
    return codec ? codec->bitRate : 0;
}

int32_t CodecBlockBytes(CodecId id) {
    const CodecInfo* codec = FindCodec(id);
    // For example, ADPCM gives (3 + 80) * 1 = 83 bytes, PCM gives (0 + 160) * 2 = 320, and GSM
    // gives 33.
    return codec ? (codec->blockHeaderBytes + codec->blockUnits) * codec->unitBytes : 0;
}
