#include "platform/termination.h"

#include <pthread.h>
#include <signal.h>

#include <thread>

#include "platform/message/message.h"
#include "platform/message/window.h"

namespace platform {

namespace {

sigset_t TerminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

void BlockTerminationSignals() {
    sigset_t set = TerminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void CloseWindowOnTermination(Window* window) {
    // The watcher lives as long as the process; it only ever posts a message.
    std::thread([window] {
        sigset_t set = TerminationSignals();
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) == 0) PostMessage(window, kMsgClose, 0, 0);
        }
    }).detach();
}

}  // namespace platform
