// Loading images (8- and 24-bit BMP, GIF, PNG) into 16-bit RGB565 surfaces of the image's size.
// Every loader gives none on any failure: no resource, no file, a damaged or truncated image,
// a size beyond kMaxSurfaceSide, or no memory.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/surface/surface.h"
#include "platform/resources.h"

// Resource id of the type (platform::kBitmapResource, "GIF", platform::kIconResource ...) from
// the module (none = the program). A type other than bitmap that has no resource of that id
// falls back to the bitmap of the same id.
std::unique_ptr<BitmapSurface> LoadImageResource(int32_t id, const char* type,
                                                 const platform::ResourceModule* module = nullptr);

// The image held in the bytes [first, end).
std::unique_ptr<BitmapSurface> LoadImageFromMemory(const uint8_t* first, const uint8_t* end);

// The image file at a program path (see platform/host_path.h).
std::unique_ptr<BitmapSurface> LoadImageFile(const char* path);
