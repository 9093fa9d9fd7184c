// Replacing the saves in the documents folder as one step that a kill cannot split. Everything
// new is staged first in a folder of its own inside the documents folder (data-import.tmp), every
// file written fresh (never through a link), checked and synced; then a small journal names what
// moves where, and only once it is synced do the old saves go aside and the new ones take their
// place. A start that finds the journal finishes the swap before anything else looks at the
// folder; one that finds a staging folder without a journal throws it away. Either way the folder
// ends with the old saves or the new ones, each with its own covers, never none and never a mix.
//
//   StagedFile f;  openStaged(stagingDir() ..., f); writeAll(f, ...); closeSynced(f);
//   SwapPlan plan{aside, {"data.db", "album7.jpg"}, {"data.db", "album3.jpg"}};
//   if (commitSwap(docs, plan)) ...      // the new saves are in place, the old ones in aside
//   recoverHalfDoneSwap(docs);           // at start-up, before the save file is opened
//   removeGameTemporaries(docs);         // then every temporary the game itself writes goes
#pragma once

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace versario {

// The calls that change the folder (and the one that tells its free space), in one place so that
// a test can stop the game at any one of them. They are the system's own unless a test has put
// others in.
struct FolderCalls {
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*mkdir)(const char* path, mode_t mode);
    int (*rmdir)(const char* path);
    int (*fsync)(int fd);
    int (*fdatasync)(int fd);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*statvfs)(const char* path, struct statvfs* out);
};
FolderCalls& folderCalls();

// The folder new saves are staged in, and the journal that commits a swap, in the documents folder.
inline constexpr const char* kStagingFolder = "data-import.tmp";
inline constexpr const char* kSwapJournal = "data-import.journal";

// Whether name is one a swap may move: the save file, its journal files, or a cover.
bool isSwappableName(const std::string& name);
// "album7.jpg", "single12.jpg": the names covers have in the documents folder.
bool isCoverFileName(const std::string& name);

// Opens a name that the game did not just make, for reading: never through a link, never waiting
// on a pipe; -1 unless it is a regular file (its size in size).
int openExistingForReading(const std::filesystem::path& path, int64_t& size);

// A file made fresh for writing (O_EXCL, never through a link). Every write is checked; what was
// written is synced before it is closed.
class FreshFile {
public:
    FreshFile() = default;
    ~FreshFile();
    FreshFile(const FreshFile&) = delete;
    FreshFile& operator=(const FreshFile&) = delete;
    // False (errno set) when the name is taken or cannot be made.
    bool create(const std::filesystem::path& path);
    bool write(const void* data, size_t size);
    // Syncs and closes; false when either failed. The file stays (the caller removes it on failure).
    bool finish();
    int fd() const { return fd_; }
    int error() const { return error_; }
    int64_t written() const { return written_; }

private:
    int fd_ = -1;
    int error_ = 0;
    int64_t written_ = 0;
};

// Syncs a folder, so that names made, moved or removed in it last. False when it cannot.
bool syncFolder(const std::filesystem::path& dir);
// Syncs a file that is closed (opened again without following a link). False when it cannot.
bool syncFile(const std::filesystem::path& path);

// What a swap does: the old names move from the documents folder into aside (a folder of the
// documents folder made for them), then the new names move from the staging folder into the
// documents folder.
struct SwapPlan {
    std::string aside;             // a folder name in the documents folder ("saves-before-import-...")
    std::vector<std::string> old;  // names in the documents folder
    std::vector<std::string> fresh;  // names in the staging folder
};

// Writes the journal for plan, syncs it, and carries the swap out. True once the new saves are in
// place and the journal gone. When a move fails, what was moved is put back and the journal
// removed (false); should that fail too, the journal stays and the next start finishes the swap.
bool commitSwap(const std::filesystem::path& documents, const SwapPlan& plan);

// What the start found.
enum class Recovery { none, finished, thrownAway, failed };
// Finishes a swap a kill interrupted (the journal is there: it is carried to its end) or throws
// away a staging folder whose journal was never written. Runs before anything opens the save file.
Recovery recoverHalfDoneSwap(const std::filesystem::path& documents);

// Removes every temporary file the game itself writes in the documents folder, and nothing else:
// the staging folder, the journal's temporary, the check's copy, exports and imports cut short
// (versario-saves-*.versario.tmp with its SQLite journal, data-import.db.tmp), covers cut short
// (album7.jpg.tmp). Only once no swap is half done. Gives how many went.
size_t removeGameTemporaries(const std::filesystem::path& documents);

// The folder the check's copy of the save file is made in, in the documents folder.
inline constexpr const char* kCheckFolder = "data-check.tmp";
// Removes the names the game puts in one of its own folders (a save file with its journal files,
// covers and their temporaries), then the folder when that leaves it empty.
void removeOwnFolder(const std::filesystem::path& dir);

}  // namespace versario
