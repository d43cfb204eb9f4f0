// The tool's commands. Each takes host paths, reports errors on `err` as one line prefixed with
// "quillet-tool: " and returns the exit status (0 success).
#pragma once

#include <cstdio>

#include "app/engine/codec_table.h"

int InfoCommand(const char* recording, FILE* out, FILE* err);
int ExportCommand(const char* recording, const char* wav, FILE* err);
int ImportCommand(const char* input, const char* recording, CodecId quality, bool force, FILE* err);
