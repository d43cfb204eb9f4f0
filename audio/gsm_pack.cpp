/*
 * Writes the frame's LAR codes and each subframe's lag, gain, grid, amplitude and pulse fields
 * into bytes, most significant bit first, and reads them back in the same order and widths.
 * PackFrame and UnpackFrame must keep the same field order, because nothing in the stream marks
 * where a field ends.
 */
#include "audio/gsm_frame.h"

namespace gsm610 {

namespace {

// Widths of the eight LAR codes, shared by both directions.
constexpr int kLarBits[8] = {6, 6, 5, 5, 4, 4, 3, 3};
constexpr uint32_t kSignature = 0xD;

// Most-significant-bit-first writer into a 33-byte frame.
class BitWriter {
  public:
    explicit BitWriter(uint8_t* out) : out_(out) {}
    void Put(uint32_t value, int bits) {
        // Bits above the width are masked off; old bits shifted out of the accumulator have
        // already been written.
        acc_ = (acc_ << bits) | (value & ((1u << bits) - 1));
        count_ += bits;
        while (count_ >= 8) {
            count_ -= 8;
            *out_++ = uint8_t(acc_ >> count_);
        }
    }

  private:
    uint8_t* out_;
    uint32_t acc_ = 0;  // holds fewer than 8 pending bits between calls
    int count_ = 0;
};

class BitReader {
  public:
    explicit BitReader(const uint8_t* in) : in_(in) {}
    int32_t Get(int bits) {
        // Whole bytes are loaded until enough bits are buffered; for example, Get(6) on an empty
        // reader loads one byte and keeps 2 bits.
        while (count_ < bits) {
            acc_ = (acc_ << 8) | *in_++;
            count_ += 8;
        }
        count_ -= bits;
        return int32_t((acc_ >> count_) & ((1u << bits) - 1));
    }

  private:
    const uint8_t* in_;
    uint32_t acc_ = 0;
    int count_ = 0;
};

}  // namespace

void PackFrame(const FrameParams& params, uint8_t* frame) {
    BitWriter writer(frame);
    writer.Put(kSignature, 4);
    for (int i = 0; i < 8; ++i) writer.Put(uint32_t(params.larc[i]), kLarBits[i]);
    for (const FrameParams::Subframe& sub : params.sub) {
        writer.Put(uint32_t(sub.lag), 7);
        writer.Put(uint32_t(sub.gain), 2);
        writer.Put(uint32_t(sub.grid), 2);
        writer.Put(uint32_t(sub.amplitude), 6);
        for (int32_t pulse : sub.pulse) writer.Put(uint32_t(pulse), 3);
    }
}

void UnpackFrame(const uint8_t* frame, FrameParams* params) {
    BitReader reader(frame);
    // The signature is read and dropped.
    reader.Get(4);
    for (int i = 0; i < 8; ++i) params->larc[i] = reader.Get(kLarBits[i]);
    for (FrameParams::Subframe& sub : params->sub) {
        sub.lag = reader.Get(7);
        sub.gain = reader.Get(2);
        sub.grid = reader.Get(2);
        sub.amplitude = reader.Get(6);
        for (int32_t& pulse : sub.pulse) pulse = reader.Get(3);
    }
}

}  // namespace gsm610
