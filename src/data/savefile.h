// Opening data.db in the documents folder without ever losing a career. A file SQLite cannot
// read, or that fails its integrity check, is reported as damaged and left exactly as it is; only
// when the player agrees is it renamed aside (with its journal files) and a fresh file made. A
// folder that cannot be created or written, or a full disk, is reported before anything is written.
//
//   SaveFileResult r = openSaveFile(docs);
//   if (r.status == SaveFileStatus::Damaged && playerAgrees)
//       r = replaceDamagedSaveFile(docs, "20261222-2150");  // stamp from the app's clock
//   if (r.status != SaveFileStatus::Ok) show(r.message);
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "data/db.h"

namespace versario {

enum class SaveFileStatus {
    Ok,          // open, checked, and its schema up to date
    Damaged,     // data.db exists but cannot be read or fails the integrity check; untouched
    Unwritable,  // the folder cannot be created or written, or the disk is full; nothing written
};

// The full integrity check of a save file that opened on its quick check alone, run beside the
// game on a read-only connection of its own: on a thread of its own (start()), or at once on the
// caller's (wait() without start(), where there are no threads). Its verdict is final; destroying
// it before then stops the check (nothing is known then).
class FullCheckBeside {
public:
    enum class Verdict { pending, healthy, damaged, cannotRead };
    explicit FullCheckBeside(std::filesystem::path file);
    ~FullCheckBeside();
    FullCheckBeside(const FullCheckBeside&) = delete;
    FullCheckBeside& operator=(const FullCheckBeside&) = delete;

    void start();
    Verdict verdict() const { return verdict_.load(); }  // pending until the check is done
    // The verdict, once the check is done: waits for the thread, or runs the check here.
    Verdict wait();

private:
    void run();
    std::filesystem::path file_;
    std::atomic<Verdict> verdict_{Verdict::pending};
    std::thread thread_;
    std::mutex connectionMutex_;
    void* connection_ = nullptr;  // the check's sqlite3 handle while it runs, to interrupt it
    bool stopping_ = false;
};

struct SaveFileResult {
    SaveFileStatus status = SaveFileStatus::Unwritable;
    std::string message;      // one English sentence for the player; empty when Ok
    std::unique_ptr<Db> db;   // the open connection when Ok, otherwise null
    std::filesystem::path path;  // dir / "data.db"
    // The full check still to come, when the file opened on SaveFileCheck::fullBeside: until its
    // verdict nothing may be written (Db::holdWritesUntil).
    std::unique_ptr<FullCheckBeside> fullCheck;
};

// The save file's name in the documents folder.
inline constexpr const char* kSaveFileName = "data.db";

// How thoroughly an existing data.db is checked before the game opens it.
enum class SaveFileCheck {
    full,   // PRAGMA integrity_check: every page, and every index against its table
    quick,  // PRAGMA quick_check: every page, without the indexes against their tables; taken
            // only when the last run ended cleanly and left the file as it is now. A journal or
            // write-ahead log beside the file (a write a crash interrupted) always asks the full one.
    // The full check without waiting for it, after a run that did not end cleanly: the quick
    // check and the game's index declarations now, the full check beside the game
    // (SaveFileResult::fullCheck, not started). A journal beside the file, or a schema that must
    // change, still asks the full one at once: that write may not come before its verdict.
    fullBeside,
};

// Creates dir if needed, checks that it can be written, checks an existing data.db (it must open
// and pass the check), then opens it (creating it when missing) and brings its schema up to date
// (createSchema). A damaged file is never written to.
// What the player is told when the full check beside the game cannot read the file.
extern const char* const kSaveFileCannotOpenMessage;
SaveFileResult openSaveFile(const std::filesystem::path& dir, SaveFileCheck check = SaveFileCheck::full);

// What the game leaves at a clean end, once data.db is closed, to tell the next start that the file
// is as that run left it: its size and time of last change. Empty when there is no data.db.
std::string cleanEndNote(const std::filesystem::path& dir);

struct MoveAsideResult {
    bool ok = false;
    std::filesystem::path movedTo;  // the new name of data.db; empty when there was no file
    std::string message;            // one English sentence when not ok
};

// The name a damaged file is kept under: "data-damaged-" + stamp + ".db" (stamp such as
// "20261222-2150"; characters other than letters, digits, '-' and '_' are dropped).
std::string damagedFileName(const std::string& stamp);

// Renames data.db and its -journal, -wal and -shm files, where present, to the damaged name in
// the same folder (adding "-2", "-3" ... if that name is taken). The journal files go first, so a
// fresh data.db never meets a journal of the old one. Nothing is deleted or overwritten. Any
// connection to the file must be closed first.
MoveAsideResult moveDamagedAside(const std::filesystem::path& dir, const std::string& stamp);

// moveDamagedAside, then openSaveFile for a fresh file. If the move fails, nothing is created and
// the result is Unwritable with the move's message.
SaveFileResult replaceDamagedSaveFile(const std::filesystem::path& dir, const std::string& stamp);

}  // namespace versario
