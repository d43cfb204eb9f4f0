// IMA ADPCM: 16-bit samples <-> 4-bit codes, two codes a byte, high nibble first.
#pragma once

#include <cstdint>

// Running coder state; 3 bytes when stored (predictor little-endian, then stepIndex).
struct AdpcmState {
    int16_t predictor;  // last reconstructed sample
    int8_t stepIndex;   // 0..88 while in use
};

// Codes `count` samples (taken in pairs, one byte a pair) and returns ((count - 1) / 2) + 1
// bytes; a count below 1 writes nothing, leaves the state alone and returns 0. An odd count
// codes the last sample in the high nibble and leaves the low nibble 0.
int adpcmEncode(const int16_t* samples, uint8_t* out, int32_t count, AdpcmState* state);

// Decodes `byteCount` bytes into twice as many samples (high nibble first) and returns that
// count; a byte count below 1 returns 0 with the state unchanged. A step index outside 0..88
// (a damaged block header) is clamped into the table first.
int adpcmDecode(const uint8_t* in, int16_t* samples, int32_t byteCount, AdpcmState* state);
