// quillet-contact-sheet OUT.png
//
// Renders every bitmap of the program (on the background it is used on, with its key colour
// taken out), every font with a sample text in markup, a mock-up of the status panel and the
// built-in character set into one PNG at 1:1. --help prints the usage.
#include <cstdio>

#include "tools/contact_sheet/contact_sheet.h"

int main(int argc, char** argv) {
    return RunContactSheet(argc, argv, stdout, stderr);
}
