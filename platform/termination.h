// A program told to end from outside (SIGTERM, SIGINT) closes its window the way its close
// button does, so that it saves what it must on the way out.
#pragma once

class Window;

namespace platform {

// Blocks SIGTERM and SIGINT in the calling thread and in every thread it starts later. Call it
// first in main, before any other thread exists.
void BlockTerminationSignals();
// Starts the thread that takes those signals and posts the close message to the window.
void CloseWindowOnTermination(Window* window);

}  // namespace platform
