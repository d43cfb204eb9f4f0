#include "platform/files/pending_file.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/host_path.h"

namespace platform {

namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// Host paths of the temporary files that exist, for the signal handler. A slot is claimed
// (kWriting) before its path is written and armed (kArmed) only once the path is complete, so
// the handler never reads a half-written path.
enum SlotState : int { kFree, kWriting, kArmed };
constexpr int kSlots = 8;
struct Slot {
    std::atomic<int> state{kFree};
    char host[kMaxPath];
};
Slot gSlots[kSlots];
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' states");

int ArmSlot(const std::string& host) {
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!gSlots[i].state.compare_exchange_strong(expected, kWriting)) continue;
        snprintf(gSlots[i].host, sizeof gSlots[i].host, "%s", host.c_str());
        gSlots[i].state.store(kArmed);
        return i;
    }
    return -1;  // more pending files than slots: this one is only removed by its owner
}

void FreeSlot(int slot) {
    if (slot >= 0) gSlots[slot].state.store(kFree);
}

// Only async-signal-safe calls: unlink and raise.
void RemoveAndEnd(int signal) {
    for (Slot& slot : gSlots) {
        if (slot.state.load() == kArmed) unlink(slot.host);
    }
    // The handler was installed with SA_RESETHAND: the signal now takes its default action,
    // as soon as the handler returns.
    raise(signal);
}

// Holds back the interrupting signals while it lives, so that a file is never created without
// being listed for removal.
class InterruptsHeld {
  public:
    InterruptsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kInterrupts) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~InterruptsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

  private:
    sigset_t previous_;
};

}  // namespace

bool PendingFile::Create(const char* targetPath, FileStream* stream) {
    Discard();
    InterruptsHeld held;
    std::string created;
    if (!stream->OpenTemporaryBeside(targetPath, &created)) return false;
    path_ = created;
    target_ = targetPath;
    std::string host;
    if (HostPathFromProgram(path_.c_str(), &host)) slot_ = ArmSlot(host);
    return true;
}

bool PendingFile::Commit(bool replace) {
    if (path_.empty()) {
        errno = ENOENT;
        return false;
    }
    bool moved = replace ? ReplaceFile(path_.c_str(), target_.c_str())
                         : MoveFile(path_.c_str(), target_.c_str());
    if (!moved) return false;
    // Freed only after the move: an interruption in between finds nothing to remove.
    FreeSlot(slot_);
    slot_ = -1;
    path_.clear();
    return true;
}

void PendingFile::Discard() {
    if (path_.empty()) return;
    int cause = errno;
    DeleteFile(path_.c_str());
    errno = cause;  // the failure that led here is the one worth reporting
    FreeSlot(slot_);
    slot_ = -1;
    path_.clear();
}

void RemovePendingFilesOnInterrupt() {
    for (int signal : kInterrupts) {
        struct sigaction previous;
        if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = RemoveAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace platform
