// One game per documents folder. The game holds an advisory lock on the folder itself for as long
// as it runs (deleting a file in it cannot take the lock away); a second start on the same folder
// finds it held and quits before it touches the save file, so two windows can never take turns
// writing one career. The small file versario.lock beside the save keeps a note between runs.
//
//   FolderLock lock(documents);
//   if (lock.status() == FolderLock::Status::inUse) { say(kGameAlreadyOpen); quit(); }
#pragma once

#include <string>

namespace versario {

// The lock file's name in the documents folder.
inline constexpr const char* kLockFileName = "versario.lock";

class FolderLock {
public:
    enum class Status {
        held,    // this game holds the folder until the lock is destroyed
        inUse,   // another running game holds it; nothing in the folder was changed
        noLock,  // the folder cannot be opened or locked (it cannot exist, or cannot be read): the
                 // save file's own checks report the folder; the game runs without the lock
    };
    // Takes the lock on dir without waiting, and opens dir/kLockFileName for its note. Makes dir
    // when it is missing.
    explicit FolderLock(const std::string& dir);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Status status() const { return status_; }

    // The note the last game on this folder left in the lock file when it ended cleanly, read when
    // the lock was taken: empty when it left none (a crash, a kill or a lost power leave the note
    // the start-up emptied) or when the lock is not held.
    const std::string& lastNote() const { return lastNote_; }
    // Replaces the note (empty to clear it). False when the lock is not held or the file refuses.
    bool writeNote(const std::string& note);

private:
    int dirFd_ = -1;  // the folder: the lock
    int fd_ = -1;     // the lock file: the note
    Status status_ = Status::noLock;
    std::string lastNote_;
};

}  // namespace versario
