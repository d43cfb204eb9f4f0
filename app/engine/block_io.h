// Coding groups of 160-sample blocks into a recording's stream and back.
#pragma once

#include <cstdint>

#include "app/engine/codec_table.h"
#include "audio/codec_state.h"
#include "platform/file_stream.h"

// Codes `blockCount` blocks of 160 samples and appends them at the stream's position, carrying
// `state` from call to call. Returns 1 on success, 0 when a write failed (storage full). A count
// below 1, or an identifier outside 0..9, writes nothing and returns 1.
int WriteBlocks(platform::FileStream& stream, CodecId id, const int16_t* samples, int blockCount,
                CodecState& state);

// Reads a group of up to 10 whole blocks from the stream's position and decodes them into
// `samples` (room for 1600). Stores the whole blocks read in `*blocksRead` and returns the
// samples placed: with 10 blocks read, the decoded count (short only when GSM frames fail their
// signature check); with fewer, the group is padded with silence and 1600 is returned. With no
// open stream, or an identifier outside 0..9 (no block size is known for it), nothing is read
// and 0 is returned.
int ReadBlocks(platform::FileStream& stream, CodecId id, int16_t* samples, int* blocksRead,
               CodecState& state);
