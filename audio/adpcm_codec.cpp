#include "audio/adpcm_codec.h"

namespace {

// The two tables of the published IMA ADPCM algorithm.
constexpr int32_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

const int32_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

constexpr int32_t kMaxIndex = 88;

constexpr int32_t ClampIndex(int32_t index) {
    return index < 0 ? 0 : (index > kMaxIndex ? kMaxIndex : index);
}

// The step index after each code, for every step index: one look-up instead of an addition and
// two comparisons on the coder's critical path.
struct NextIndexTable {
    uint8_t next[kMaxIndex + 1][16];
    constexpr NextIndexTable() : next() {
        for (int32_t index = 0; index <= kMaxIndex; ++index) {
            for (int32_t code = 0; code < 16; ++code) {
                next[index][code] = static_cast<uint8_t>(ClampIndex(index + kIndexTable[code]));
            }
        }
    }
};
constexpr NextIndexTable kNext;

inline int32_t ClampSample(int32_t value) {
    return value < -32768 ? -32768 : (value > 32767 ? 32767 : value);
}

// Codes one sample and moves the predictor and index exactly as the decoder will. Written
// without data-dependent branches: each comparison becomes an all-ones or all-zeros mask.
inline uint32_t EncodeSample(int32_t x, int32_t& predictor, int32_t& index) {
    const int32_t step = kStepTable[index];
    int32_t diff = x - predictor;
    const int32_t negative = diff >> 31;  // -1 when the difference is negative
    diff = (diff ^ negative) - negative;
    int32_t code = negative & 8;
    int32_t delta = step >> 3;

    int32_t take = ~((diff - step) >> 31);  // diff >= step
    code |= take & 4;
    diff -= take & step;
    delta += take & step;

    const int32_t half = step >> 1;
    take = ~((diff - half) >> 31);
    code |= take & 2;
    diff -= take & half;
    delta += take & half;

    const int32_t quarter = half >> 1;
    take = ~((diff - quarter) >> 31);
    code |= take & 1;
    delta += take & quarter;

    predictor = ClampSample(predictor + ((delta ^ negative) - negative));
    index = kNext.next[index][code];
    return static_cast<uint32_t>(code);
}

inline int32_t DecodeCode(uint32_t code, int32_t& predictor, int32_t& index) {
    int32_t step = kStepTable[index];
    int32_t delta = step >> 3;
    if (code & 4) delta += step;
    if (code & 2) delta += step >> 1;
    if (code & 1) delta += step >> 2;
    predictor = ClampSample(code & 8 ? predictor - delta : predictor + delta);
    index = kNext.next[index][code];
    return predictor;
}

}  // namespace

int adpcmEncode(const int16_t* samples, uint8_t* out, int32_t count, AdpcmState* state) {
    if (count < 1) return 0;
    int32_t predictor = state->predictor;
    int32_t index = ClampIndex(state->stepIndex);
    int32_t pairs = count / 2;
    for (int32_t k = 0; k < pairs; ++k) {
        uint32_t high = EncodeSample(samples[2 * k], predictor, index);
        uint32_t low = EncodeSample(samples[2 * k + 1], predictor, index);
        out[k] = static_cast<uint8_t>(high << 4 | low);
    }
    if (count & 1) {
        // The last sample of an odd count fills a high nibble alone; no sample is invented
        // for the low nibble, so the state follows the real samples only.
        out[pairs] = static_cast<uint8_t>(EncodeSample(samples[count - 1], predictor, index) << 4);
    }
    state->predictor = static_cast<int16_t>(predictor);
    state->stepIndex = static_cast<int8_t>(index);
    return static_cast<int>((static_cast<uint32_t>(count) - 1) / 2 + 1);
}

int adpcmDecode(const uint8_t* in, int16_t* samples, int32_t byteCount, AdpcmState* state) {
    if (byteCount < 1) return 0;
    int32_t predictor = state->predictor;
    int32_t index = ClampIndex(state->stepIndex);
    for (int32_t k = 0; k < byteCount; ++k) {
        uint32_t byte = in[k];
        samples[2 * k] = static_cast<int16_t>(DecodeCode(byte >> 4, predictor, index));
        samples[2 * k + 1] = static_cast<int16_t>(DecodeCode(byte & 15, predictor, index));
    }
    state->predictor = static_cast<int16_t>(predictor);
    state->stepIndex = static_cast<int8_t>(index);
    return 2 * byteCount;
}
