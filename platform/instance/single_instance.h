// One running instance per user and key: a lock file and a local socket in the user's runtime
// folder ($XDG_RUNTIME_DIR, else a private folder under /tmp).
//
// The first instance holds the lock and listens on the socket; a later instance finds the lock
// taken, knocks on the socket (which makes the first one call its knock handler, typically to
// bring its window to the front) and learns that it must end. A later instance that was started
// on a document hands its path over with the knock: the first keeps it until it is taken with
// TakeDocument, and answers, so the later one knows the document is not lost.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class SingleInstance {
  public:
    enum Result { kFailed = -1, kOtherRunning = 0, kFirst = 1, kHandedOver = 2 };

    // Longest document path a knock carries, in bytes; and how many handed-over documents are
    // kept until taken (later ones are refused, so their starts report the failure).
    static constexpr size_t kMaxDocumentPath = 4096;
    static constexpr size_t kMaxPendingDocuments = 8;

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the instance for `key` (letters and digits are kept, the rest dropped). `folder`
    // replaces the runtime folder when given. kFirst: this process is the instance and
    // `onKnock` will run on a listener thread for each later start (after a handed-over
    // document has been stored). kOtherRunning: another process is the instance and has been
    // knocked; with a `document` (an absolute host path), it did not take it. kHandedOver:
    // another process is the instance and took `document`. kFailed: the folder, lock or socket
    // could not be used.
    Result Acquire(const char* key, std::function<void()> onKnock, const char* folder = nullptr,
                   const char* document = nullptr);
    // Stops listening and gives the instance up; documents not taken yet are dropped.
    void Release();

    // The oldest document handed over and not taken yet; false when there is none. Any thread.
    bool TakeDocument(std::string* path);

    // The user's runtime folder (created private under /tmp when there is none); empty on failure.
    static std::string RuntimeFolder();

  private:
    void Listen();
    void Answer(int client);

    int lockFd_ = -1;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::string socketPath_;
    std::function<void()> onKnock_;
    std::thread listener_;
    std::mutex inboxMutex_;
    std::deque<std::string> inbox_;
};
