// The coded parameters of one GSM 06.10 frame and their 33-byte packing (signature 0xD, then
// the fields most significant bit first, in the order of the declarations below).
#pragma once

#include <cstdint>

namespace gsm610 {

constexpr int kSubframes = 4;
constexpr int kSubframeSamples = 40;
constexpr int kPulses = 13;

struct FrameParams {
    int32_t larc[8];  // LAR codes, 6 6 5 5 4 4 3 3 bits (0..63 .. 0..7)
    struct Subframe {
        int32_t lag;             // LTP lag Nc, 7 bits; the coder writes 40..120
        int32_t gain;            // LTP gain code bc, 0..3
        int32_t grid;            // RPE grid position Mc, 0..3
        int32_t amplitude;       // block amplitude code xmaxc, 0..63
        int32_t pulse[kPulses];  // RPE pulses xMc, 0..7
    } sub[kSubframes];
};

// Writes the 33 bytes of a frame; each field keeps only the bits of its width.
void PackFrame(const FrameParams& params, uint8_t* frame);

// Reads the fields of a 33-byte frame (the signature is not checked here).
void UnpackFrame(const uint8_t* frame, FrameParams* params);

}  // namespace gsm610
