// GSM 06.10 full-rate speech codec: 160 samples of 16-bit mono at 8000 Hz <-> one 33-byte frame
// (signature 0xD, fields packed most significant bit first).
#pragma once

#include <cstdint>

constexpr int kGsmFrameBytes = 33;
constexpr int kGsmFrameSamples = 160;

// Coder state. Every word is 32-bit; one state serves either encoding or decoding at a time.
struct GsmState {
    int32_t dp0[280];     // past reconstructed short-term residual: 120 history + 160 current
    int32_t z1;           // offset compensation
    int32_t L_z2;         // offset compensation, long accumulator
    int32_t mp;           // pre-emphasis
    int32_t u[8];         // short-term analysis filter
    int32_t LARpp[2][8];  // decoded LARs of the previous and the current frame
    int32_t j;            // which half of LARpp is current
    int32_t nrp;          // last valid long-term lag of the decoder
    int32_t v[9];         // short-term synthesis filter
    int32_t msr;          // de-emphasis
};

// Every word zero, then nrp = 40.
void GsmReset(GsmState* state);

// Codes 160 samples into one frame; always returns 33.
int gsmEncodeFrame(GsmState* state, const int16_t* samples, uint8_t* frame);

// Decodes one frame into 160 samples and returns 160; a frame whose upper four bits of byte 0
// are not 0xD returns 0, writes nothing and leaves the state untouched.
int gsmDecodeFrame(GsmState* state, const uint8_t* frame, int16_t* samples);
