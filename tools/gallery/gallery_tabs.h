// The gallery's tab bar image, drawn at start-up with the framework's own primitives.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/surface/surface.h"

struct Font;

constexpr int32_t kTabHeight = 22;

// count cells of cellWidth x 22 side by side in three rows: released, checked, pressed.
std::unique_ptr<Surface> DrawTabImage(Font* font, const char* const* labels, int32_t count,
                                      int32_t cellWidth, Colour565 pageBackground);
