// Image file writers for the generated artwork: BMP (8-bit palette when the image has at most
// 256 colours, else 24-bit), GIF (at most 256 colours, LZW-compressed) and PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/surface/surface.h"

// The 8-bit components of a 565 colour with the low bits filled by bit replication, so that
// MakeColour of them gives the colour back.
void ExpandColour(Colour565 c, uint8_t* r, uint8_t* g, uint8_t* b);

std::vector<uint8_t> EncodeBmp(const Surface& image);
// Empty when the image has more than 256 colours.
std::vector<uint8_t> EncodeGif(const Surface& image);
std::vector<uint8_t> EncodePng(const Surface& image);
// An RGBA PNG of an image drawn twice, once on black and once on white (same size): a pixel's
// opacity is what the two drawings share, its colour the black drawing divided by it. Empty
// when the sizes differ.
std::vector<uint8_t> EncodePngWithAlpha(const Surface& onBlack, const Surface& onWhite);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
