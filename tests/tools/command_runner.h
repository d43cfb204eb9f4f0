// Runs a command-line program's entry function in-process and captures what it prints.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct CommandResult {
    int status;
    std::string out;
    std::string err;
};

// The signature of the tools' testable entry points (RunQuilletTool, RunContactSheet).
using CommandEntry = int (*)(int argc, char** argv, FILE* out, FILE* err);

// Calls entry with argv = program name followed by args; out and err go to temporary files
// whose contents are returned.
CommandResult RunCommand(CommandEntry entry, const char* program, std::vector<std::string> args);
