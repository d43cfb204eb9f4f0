#include "platform/instance/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// What a later start says: "front" alone, or "open\n" and an absolute document path. The
// instance answers "ok" when it has stored the document.
constexpr char kKnock[] = "front";
constexpr char kOpen[] = "open\n";
constexpr char kTaken[] = "ok";
constexpr size_t kMaxKeyLength = 40;
// A knock is read within this time, whatever the other side does; the later start waits a
// little longer for the answer to a document.
constexpr int kKnockReadMs = 500;
constexpr int kAnswerWaitMs = 2000;

std::string CleanKey(const char* key) {
    std::string clean;
    for (const char* p = key ? key : ""; *p && clean.size() < kMaxKeyLength; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            clean.push_back(static_cast<char>(c));
    }
    return clean.empty() ? std::string("app") : clean;
}

bool FillAddress(sockaddr_un* address, const std::string& path) {
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof(address->sun_path)) return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Reads from `fd` until the other side closes, `limit` bytes have come or `timeoutMs` has
// passed. The bytes read are appended to `data`; true when the other side closed in time.
bool ReadUntilClosed(int fd, size_t limit, int timeoutMs, std::string* data) {
    int64_t deadline = NowMs() + timeoutMs;
    char buffer[512];
    for (;;) {
        int64_t left = deadline - NowMs();
        if (left <= 0) return false;
        pollfd in = {fd, POLLIN, 0};
        int ready = poll(&in, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        data->append(buffer, static_cast<size_t>(n));
        if (data->size() > limit) return false;
    }
}

bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Knocks on the running instance, with the document when there is one. True when the
// instance answered that it took the document.
bool Knock(const std::string& path, const char* document) {
    sockaddr_un address;
    if (!FillAddress(&address, path)) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool taken = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
        std::string message = document ? std::string(kOpen) + document : std::string(kKnock);
        if (SendAll(fd, message) && document) {
            shutdown(fd, SHUT_WR);  // the instance reads up to the end
            std::string answer;
            ReadUntilClosed(fd, sizeof(kTaken), kAnswerWaitMs, &answer);
            taken = answer == kTaken;
        }
    }
    close(fd);
    return taken;
}

// A document path that a knock may carry: absolute, without zero bytes or line breaks, and
// within the length limit.
bool UsableDocument(const std::string& path) {
    return !path.empty() && path[0] == '/' && path.size() <= SingleInstance::kMaxDocumentPath &&
           path.find('\0') == std::string::npos && path.find('\n') == std::string::npos;
}

}  // namespace

std::string SingleInstance::RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info;
    if (runtime && *runtime && stat(runtime, &info) == 0 && S_ISDIR(info.st_mode)) return runtime;
    char folder[64];
    std::snprintf(folder, sizeof(folder), "/tmp/quillet-%u", static_cast<unsigned>(getuid()));
    if (mkdir(folder, 0700) != 0 && errno != EEXIST) return "";
    // Only a private folder of our own will do: another user could otherwise plant the socket.
    if (lstat(folder, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0)
        return "";
    return folder;
}

SingleInstance::Result SingleInstance::Acquire(const char* key, std::function<void()> onKnock,
                                               const char* folder, const char* document) {
    Release();
    std::string base = folder ? std::string(folder) : RuntimeFolder();
    if (base.empty()) return kFailed;
    std::string name = base + "/quillet-" + CleanKey(key);
    std::string lockPath = name + ".lock";
    socketPath_ = name + ".sock";

    lockFd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) return kFailed;
    if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        bool held = errno == EWOULDBLOCK;
        close(lockFd_);
        lockFd_ = -1;
        if (!held) return kFailed;
        bool taken = Knock(socketPath_, document);
        socketPath_.clear();
        return taken ? kHandedOver : kOtherRunning;
    }

    // The lock is ours: a socket file left by an instance that crashed is stale.
    sockaddr_un address;
    if (!FillAddress(&address, socketPath_)) {
        Release();
        return kFailed;
    }
    unlink(socketPath_.c_str());
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) ||
        listen(listenFd_, 4) || pipe2(wakePipe_, O_CLOEXEC)) {
        Release();
        return kFailed;
    }
    onKnock_ = std::move(onKnock);
    listener_ = std::thread([this] { Listen(); });
    return kFirst;
}

void SingleInstance::Listen() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Answer(client);
        close(client);
    }
}

void SingleInstance::Answer(int client) {
    // A knock is a few bytes, a document a bounded path; anything else, or anything that does
    // not arrive in time, is ignored.
    std::string data;
    bool complete =
        ReadUntilClosed(client, sizeof(kOpen) - 1 + kMaxDocumentPath, kKnockReadMs, &data);
    if (data == kKnock) {
        if (onKnock_) onKnock_();
        return;
    }
    if (!complete || data.compare(0, sizeof(kOpen) - 1, kOpen) != 0) return;
    std::string document = data.substr(sizeof(kOpen) - 1);
    if (!UsableDocument(document)) return;
    {
        std::lock_guard<std::mutex> hold(inboxMutex_);
        if (inbox_.size() >= kMaxPendingDocuments) return;
        inbox_.push_back(std::move(document));
    }
    SendAll(client, kTaken);
    if (onKnock_) onKnock_();
}

bool SingleInstance::TakeDocument(std::string* path) {
    std::lock_guard<std::mutex> hold(inboxMutex_);
    if (inbox_.empty()) return false;
    *path = std::move(inbox_.front());
    inbox_.pop_front();
    return true;
}

void SingleInstance::Release() {
    if (listener_.joinable()) {
        char wake = 1;
        ssize_t written = write(wakePipe_[1], &wake, 1);
        (void)written;
        listener_.join();
    }
    for (int* fd : {&listenFd_, &wakePipe_[0], &wakePipe_[1]}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    if (lockFd_ >= 0) {
        if (!socketPath_.empty()) unlink(socketPath_.c_str());
        close(lockFd_);  // closing the descriptor releases the lock
        lockFd_ = -1;
    }
    socketPath_.clear();
    onKnock_ = nullptr;
    std::lock_guard<std::mutex> hold(inboxMutex_);
    inbox_.clear();
}

SingleInstance::~SingleInstance() {
    Release();
}
