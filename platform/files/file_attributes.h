// File attribute bits of the program's find-file data, with the values its callers test.
#pragma once

#include <cstdint>

namespace platform {

enum : uint32_t {
    FA_READONLY = 0x01,  // the owner may not write it
    FA_HIDDEN = 0x02,    // a name starting with "." (other than "." and "..")
    FA_SYSTEM = 0x04,  // neither a regular file nor a folder (device, socket, pipe, dangling link)
    FA_DIRECTORY = 0x10,
};

}  // namespace platform
