// One running instance per user and key: a lock file and a local socket in the user's runtime
// folder ($XDG_RUNTIME_DIR, else a private folder under /tmp).
//
// The first instance holds the lock and listens on the socket; a later instance finds the lock
// taken, knocks on the socket (which makes the first one call its knock handler, typically to
// bring its window to the front) and learns that it must end.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

class SingleInstance {
  public:
    enum Result { kFailed = -1, kOtherRunning = 0, kFirst = 1 };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the instance for `key` (letters and digits are kept, the rest dropped). `folder`
    // replaces the runtime folder when given. kFirst: this process is the instance and
    // `onKnock` will run on a listener thread for each later start. kOtherRunning: another
    // process is the instance and has been knocked. kFailed: the folder, lock or socket could
    // not be used.
    Result Acquire(const char* key, std::function<void()> onKnock, const char* folder = nullptr);
    // Stops listening and gives the instance up.
    void Release();

    // The user's runtime folder (created private under /tmp when there is none); empty on failure.
    static std::string RuntimeFolder();

  private:
    void Listen();

    int lockFd_ = -1;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::string socketPath_;
    std::function<void()> onKnock_;
    std::thread listener_;
};
