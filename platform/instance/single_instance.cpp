#include "platform/instance/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kKnock[] = "front";
constexpr size_t kMaxKeyLength = 40;
constexpr int kKnockReadMs = 200;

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

void Knock(const std::string& path) {
    sockaddr_un address;
    if (!FillAddress(&address, path)) return;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
        ssize_t sent = send(fd, kKnock, sizeof(kKnock) - 1, MSG_NOSIGNAL);
        (void)sent;
    }
    close(fd);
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
                                               const char* folder) {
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
        Knock(socketPath_);
        socketPath_.clear();
        return kOtherRunning;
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
        // A knock is a few bytes; anything else, or nothing within the time, is ignored.
        char buffer[16] = {};
        size_t got = 0;
        pollfd in = {client, POLLIN, 0};
        while (got < sizeof(buffer) - 1 && poll(&in, 1, kKnockReadMs) > 0) {
            ssize_t n = recv(client, buffer + got, sizeof(buffer) - 1 - got, 0);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        close(client);
        if (got == sizeof(kKnock) - 1 && std::memcmp(buffer, kKnock, got) == 0 && onKnock_)
            onKnock_();
    }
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
}

SingleInstance::~SingleInstance() {
    Release();
}
