// quillet-contact-sheet: one PNG showing all of the program's artwork, for looking at it.
#pragma once

#include <cstdio>

// Runs the program with its arguments (OUT.png, or --help); usage goes to `out` for --help,
// errors to `err`. Returns the exit status: 0 done, 1 the sheet could not be made or written,
// 2 a usage error (unknown option, no or several output files).
int RunContactSheet(int argc, char** argv, FILE* out, FILE* err);
