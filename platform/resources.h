// The program's resources: (type, id) -> bytes. The program's own set is embedded in the
// executable at build time from resources/; tests can build a module of their own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Resource types. Bitmaps and icons have names of their own; "GIF" and "SYSFONT" are named
// by the program.
constexpr const char* kBitmapResource = "BITMAP";
constexpr const char* kIconResource = "ICON";
constexpr const char* kGifResource = "GIF";
constexpr const char* kFontResource = "SYSFONT";

struct ResourceEntry {
    const char* type;
    int32_t id;
    const uint8_t* data;
    size_t size;
};

// A table of resources; entries are looked up by type (case-sensitive) and id.
class ResourceModule {
  public:
    constexpr ResourceModule(const ResourceEntry* entries, size_t count)
        : entries_(entries), count_(count) {}
    // The entry, or none.
    const ResourceEntry* Find(const char* type, int32_t id) const;
    size_t Count() const { return count_; }
    const ResourceEntry& At(size_t index) const { return entries_[index]; }

  private:
    const ResourceEntry* entries_;
    size_t count_;
};

// The resources embedded in this program.
const ResourceModule* ProgramResources();

// Looks up (type, id) in the module (none = the program's own). False when there is no such
// resource; otherwise the bytes stay valid for the module's lifetime.
bool FindResource(const ResourceModule* module, const char* type, int32_t id, const uint8_t** data,
                  size_t* size);

}  // namespace platform
