// File name extensions of the recordings library.
#pragma once

#include <string>

// When the name's last "." starts an extension equal to `extension` ignoring case, that
// extension is replaced by `extension` (its case normalised); otherwise `extension` is
// appended: take.txt becomes take.txt.rec, take becomes take.rec, take.REC becomes take.rec.
void AddExtension(std::string* name, const char* extension);
