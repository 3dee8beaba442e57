#include "ui/file_lock.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "ui/files.h"

namespace ui {

namespace {

// A change of the progress file takes milliseconds; a lock held this long is
// held by a process that has stopped.
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockRetry = std::chrono::milliseconds(5);

int OpenLockFile(const std::string& path) {
    // Never through a link, never blocking on a pipe put under the name.
    constexpr int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(path.c_str(), O_RDWR | flags, 0666);
    // Another user's lock file beside a shared one can still be locked through reading.
    return fd >= 0 || errno != EACCES ? fd : ::open(path.c_str(), O_RDONLY | flags, 0666);
}

}  // namespace

// Beside the name in the user's directory, not where a link there leads: a
// link someone else planted cannot choose where the lock file is made.
FileLock::FileLock(const std::string& name)
    : fd_(OpenLockFile(ResolveFile(name, Lookup::UserDirectoryOnly) + ".lock")) {
    if (fd_ < 0) return;
    const auto end = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return;  // no locks on this file system
        if (std::chrono::steady_clock::now() >= end) {
            taken_ = false;
            return;
        }
        std::this_thread::sleep_for(kLockRetry);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace ui
