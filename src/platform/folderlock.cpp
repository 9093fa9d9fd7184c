// The documents folder's lock: flock on a descriptor of the folder itself, released by the system
// when the game ends however it ends (a crash or a kill included), so a stale lock never keeps a
// game out; and since it is the folder that is locked, deleting the lock file while the game runs
// lets no second game in.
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
    dirFd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd_ < 0) return;
    int rc;
    do {
        rc = ::flock(dirFd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        status_ = errno == EWOULDBLOCK ? Status::inUse : Status::noLock;
        ::close(dirFd_);
        dirFd_ = -1;
        return;
    }
    status_ = Status::held;
    // The lock file holds only the note of a clean end (see writeNote); a folder that cannot take
    // it is still locked, with no note.
    const std::string path = (std::filesystem::path(dir) / kLockFileName).string();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) return;
    char buf[256];
    const ssize_t got = ::pread(fd_, buf, sizeof buf, 0);
    if (got > 0) lastNote_.assign(buf, static_cast<size_t>(got));
}

bool FolderLock::writeNote(const std::string& note) {
    if (status_ != Status::held || fd_ < 0) return false;
    if (::ftruncate(fd_, 0) != 0) return false;
    return note.empty() || ::pwrite(fd_, note.data(), note.size(), 0) == static_cast<ssize_t>(note.size());
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
    if (dirFd_ >= 0) ::close(dirFd_);  // closing the folder's descriptor releases the lock
}

}  // namespace versario
