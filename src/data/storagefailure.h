// Why a write to the save file failed, in the kinds the player is told apart: a full disk, a file
// another program holds, a file the game may not write, an I/O error, a damaged file. Rules that
// write return the kind, and screens pick the sentence for it (storageSentence in common.h).
#pragma once

#include <sqlite3.h>

namespace versario {

enum class StorageFailure {
    none,      // nothing failed
    full,      // the disk is full
    busy,      // another program holds the file locked (SQLITE_BUSY, SQLITE_LOCKED)
    readOnly,  // the file or its folder cannot be written (read-only, no permission, cannot open)
    ioError,   // the device failed to read or write
    damaged,   // the file turned out damaged
    other,     // any other failure (a refused statement): nothing was written either
};

// The kind of a SQLite result code (primary or extended); none for SQLITE_OK.
constexpr StorageFailure storageFailureOf(int sqliteCode) {
    switch (sqliteCode & 0xff) {
        case SQLITE_OK: return StorageFailure::none;
        case SQLITE_FULL: return StorageFailure::full;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StorageFailure::busy;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: return StorageFailure::readOnly;
        case SQLITE_IOERR: return StorageFailure::ioError;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT: return StorageFailure::damaged;
        default: return StorageFailure::other;
    }
}

// What a rule that writes returns when it has nothing else to say: whether it wrote, and when it
// did not, why. `if (!saveLooks(...))` reads as before.
struct Written {
    bool ok = false;
    StorageFailure failure = StorageFailure::other;  // none when ok
    explicit operator bool() const { return ok; }
};

// What a write the game's own rules may turn down came to: done; refused (nothing to change: the
// work is gone or released, a title is empty; the screen says nothing); or not saved (the file
// refused the write, nothing changed, and failure says why: the screen tells the player).
struct Attempt {
    enum class Outcome { done, refused, notSaved };
    Outcome outcome = Outcome::refused;
    StorageFailure failure = StorageFailure::none;  // the kind, when not saved
    explicit operator bool() const { return outcome == Outcome::done; }
    bool notSaved() const { return outcome == Outcome::notSaved; }
};

}  // namespace versario
