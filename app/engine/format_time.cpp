/*
 * Formats whole seconds as hh:mm:ss in one static buffer; for example, 3725 gives 01:02:05.
 */
#include "app/engine/format_time.h"

#include <cstdio>

const char* FormatTime(int seconds) {
    static char text[48];
    snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}
