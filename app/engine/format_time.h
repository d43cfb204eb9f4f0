// Times on screen: "hh:mm:ss" from whole seconds (hours not limited to two digits).
#pragma once

// Formats into one shared buffer and returns it; each call overwrites the previous result.
const char* FormatTime(int seconds);
