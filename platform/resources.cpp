/*
 * Looks resources up in a table by linear scan. The program's own table is one static module over
 * the embedded entries, and FindResource uses it whenever it is given no module.
 */
#include "platform/resources.h"

#include <cstring>

// Defined by the build's embedded resource table (resources/).
extern const platform::ResourceEntry kQuilletResourceEntries[];
extern const size_t kQuilletResourceCount;

namespace platform {

const ResourceEntry* ResourceModule::Find(const char* type, int32_t id) const {
    if (!type) return nullptr;
    // Both id and type must match; when entries are duplicated, the first one in the table wins.
    for (size_t i = 0; i < count_; ++i)
        if (entries_[i].id == id && std::strcmp(entries_[i].type, type) == 0) return &entries_[i];
    return nullptr;
}

const ResourceModule* ProgramResources() {
    static const ResourceModule module(kQuilletResourceEntries, kQuilletResourceCount);
    return &module;
}

bool FindResource(const ResourceModule* module, const char* type, int32_t id, const uint8_t** data,
                  size_t* size) {
    const ResourceEntry* entry = (module ? module : ProgramResources())->Find(type, id);
    // On false, data and size are left untouched.
    if (!entry) return false;
    *data = entry->data;
    *size = entry->size;
    return true;
}

}  // namespace platform
