/*
 * Opens or creates the lock file, checks that it is a regular file and tries flock on it, keeping
 * the descriptor only on success, so a non-negative fd_ means the lock is owned.
 */
#include "engine/prefs/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

SaveLock::~SaveLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

SaveLock::State SaveLock::take(const std::string& databasePath) {
    if (fd_ >= 0) {
        return State::Held;
    }
    const std::string path = pathFor(databasePath);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A read-only folder still holds the lock file an earlier run made: flock needs no writing.
    if (fd < 0) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        return State::Unavailable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return State::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read errno before close can overwrite it; failures other than EWOULDBLOCK prove no other
        // owner.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? State::HeldElsewhere : State::Unavailable;
    }
    // Closing this descriptor would release the lock, so it stays open until destruction.
    fd_ = fd;
    return State::Held;
}

}  // namespace engine
