/*
 * Runs a command's entry function in-process, with an argv built from a program name and
 * arguments, and captures its output and error streams through temporary files.
 */
#include "command_runner.h"

namespace {

std::string Drain(FILE* f) {
    std::string text;
    if (!f) return text;
    // The entry wrote through the same handle, so it is rewound before reading; a failed tmpfile
    // gives empty text.
    rewind(f);
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    fclose(f);
    return text;
}

}  // namespace

CommandResult RunCommand(CommandEntry entry, const char* program, std::vector<std::string> args) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    // argv points into args, which must stay unchanged until entry returns.
    for (std::string& a : args) argv.push_back(a.data());
    FILE* out = tmpfile();
    FILE* err = tmpfile();
    int status = entry(int(argv.size()), argv.data(), out, err);
    return {status, Drain(out), Drain(err)};
}
