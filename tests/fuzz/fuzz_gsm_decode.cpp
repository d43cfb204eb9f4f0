// The GSM decoder on arbitrary frames: the input is cut into 33-byte frames whose signature
// nibble is forced to 0xD (so every frame reaches the decoder), decoded one after another with
// one state, and every decoded frame is coded again.
#include <cstdint>
#include <cstring>

#include "audio/gsm_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GsmState decoder, encoder;
    GsmReset(&decoder);
    GsmReset(&encoder);
    int16_t samples[kGsmFrameSamples];
    uint8_t frame[kGsmFrameBytes];
    for (size_t at = 0; at + kGsmFrameBytes <= size; at += kGsmFrameBytes) {
        memcpy(frame, data + at, kGsmFrameBytes);
        frame[0] = uint8_t(0xD0 | (frame[0] & 0x0F));
        if (gsmDecodeFrame(&decoder, frame, samples) != kGsmFrameSamples) __builtin_trap();
        for (int16_t s : samples) {
            if (s & 7) __builtin_trap();  // the decoder's output has its low three bits clear
        }
        if (gsmEncodeFrame(&encoder, samples, frame) != kGsmFrameBytes) __builtin_trap();
        if ((frame[0] >> 4) != 0xD) __builtin_trap();
    }
    return 0;
}
