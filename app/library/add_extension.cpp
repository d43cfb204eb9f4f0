/*
 * Drops the name's last extension when it matches the given one ignoring case, then appends the
 * given one, so the result ends in it exactly as passed.
 */
#include "app/library/add_extension.h"

#include <cctype>

namespace {

bool EqualIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

}  // namespace

void AddExtension(std::string* name, const char* extension) {
    size_t dot = name->rfind('.');
    if (dot != std::string::npos && EqualIgnoringCase(name->c_str() + dot, extension))
        name->erase(dot);
    name->append(extension);
}
