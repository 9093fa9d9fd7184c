// The documents folder's lock: flock on an open descriptor, released by the system when the game
// ends however it ends (a crash or a kill included), so a stale lock file never keeps a game out.
#include "platform/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace versario {

FolderLock::FolderLock(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = (std::filesystem::path(dir) / kLockFileName).string();
    // The lock lives on the descriptor; the file holds only the note of a clean end (see writeNote).
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd_ < 0) return;
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        status_ = Status::held;
        char buf[256];
        const ssize_t got = ::pread(fd_, buf, sizeof buf, 0);
        if (got > 0) lastNote_.assign(buf, static_cast<size_t>(got));
        return;
    }
    status_ = errno == EWOULDBLOCK ? Status::inUse : Status::noLock;
    ::close(fd_);
    fd_ = -1;
}

bool FolderLock::writeNote(const std::string& note) {
    if (status_ != Status::held) return false;
    if (::ftruncate(fd_, 0) != 0) return false;
    return note.empty() || ::pwrite(fd_, note.data(), note.size(), 0) == static_cast<ssize_t>(note.size());
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor releases the lock
}

}  // namespace versario
