// quillet-tool: inspects, converts and creates recordings from the command line.
#pragma once

#include <cstdio>

// Runs the tool with the program's arguments; messages go to `out`, errors (one line each)
// and progress to `err`. Returns the process exit status.
int RunQuilletTool(int argc, char** argv, FILE* out, FILE* err);
