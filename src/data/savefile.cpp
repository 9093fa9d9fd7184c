// Opening the save file safely (see savefile.h). The file is checked through a connection of its
// own before the game's connection opens it, so a damaged file is reported without a single
// statement of the game running against it, and without a database error being logged.
#include "data/savefile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <functional>
#include <vector>

#include "data/folderswap.h"
#include "data/schema.h"

namespace versario {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMsgNoFolder =
    "The game cannot create its save folder, so it cannot keep your progress.";
constexpr const char* kMsgNotWritable =
    "The game cannot write to its save folder, so it cannot keep your progress.";
constexpr const char* kMsgFull =
    "Your device is out of storage space, so the game cannot save; free some space and start it again.";
constexpr const char* kMsgCannotOpen =
    "The save file cannot be opened right now; close other apps using it and start the game again.";
constexpr const char* kMsgBusy =
    "The save file is in use by another program; close that program and start the game again.";
constexpr const char* kMsgDamaged =
    "Your save file is damaged and cannot be read; it will be kept under a new name before a fresh one is started.";
constexpr const char* kMsgCannotMove =
    "The damaged save file could not be moved aside, so nothing was changed.";

// The files SQLite keeps beside a database while it works on it.
constexpr std::array<const char*, 3> kCompanions = {"-journal", "-wal", "-shm"};

SaveFileResult failure(SaveFileStatus status, const char* message, const fs::path& path) {
    SaveFileResult r;
    r.status = status;
    r.message = message;
    r.path = path;
    return r;
}

enum class Probe { Ok, NotWritable, Full };

// Writes and removes a small file in dir: the only sure way to know the folder takes new files
// before the save file is touched (a read-only folder would otherwise only show at the first save).
Probe probeWritable(const fs::path& dir) {
    // A fresh file of its own: whatever a kill left under the name (a link, a pipe) is removed
    // as a name, never written through.
    const fs::path probe = dir / ".data-write-check";
    ::unlink(probe.c_str());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno == ENOSPC ? Probe::Full : Probe::NotWritable;
    std::vector<char> block(4096, 0);
    const bool wrote = ::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    const int closeErrno = errno;
    ::unlink(probe.c_str());
    if (wrote && closed) return Probe::Ok;
    return (writeErrno == ENOSPC || closeErrno == ENOSPC) ? Probe::Full : Probe::NotWritable;
}

enum class Check { Healthy, Damaged, CannotOpen, Full, Busy };

Check classify(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return Check::Damaged;
        case SQLITE_FULL:
            return Check::Full;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Check::Busy;
        default:
            return Check::CannotOpen;
    }
}

// Whether the file starts as every SQLite database does (an empty file is a new database too).
// Only such a file is handed to SQLite: it would take journal files beside a foreign file for its
// own and clear them.
bool looksLikeDatabase(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return false;
    if (size == 0) return true;
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char head[16] = {};
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    if (!f) return false;
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return size >= 100 && got == sizeof head && std::equal(head, head + 16, kMagic);
}

bool isThere(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path withSuffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

// Runs the integrity check (or the quick one) on a connection of its own to the file at path;
// opened tells the connection's handle, for a caller that may interrupt it.
Check checkFile(const fs::path& path, int flags, SaveFileCheck how,
                const std::function<void(sqlite3*)>& opened = nullptr) {
    try {
        SQLite::Database check(path.string(), flags);
        check.setBusyTimeout(2000);
        struct Told {
            const std::function<void(sqlite3*)>& opened;
            ~Told() {
                if (opened) opened(nullptr);
            }
        } told{opened};
        if (opened) opened(check.getHandle());
        SQLite::Statement st(check, how == SaveFileCheck::quick ? "PRAGMA quick_check" : "PRAGMA integrity_check");
        std::vector<std::string> lines;
        while (st.executeStep()) lines.push_back(st.getColumn(0).getString());
        return (lines.size() == 1 && lines[0] == "ok") ? Check::Healthy : Check::Damaged;
    } catch (const SQLite::Exception& e) {
        return classify(e.getErrorCode());
    } catch (const std::exception&) {
        return Check::CannotOpen;
    }
}

// Checks the existing file without changing it. Without a journal beside it, a read-only
// connection reads it as it is. With one (a write a crash interrupted), SQLite would play the
// journal back into the file on opening it, so the check runs on a copy of both in a folder of
// the game's own inside the documents folder: the real journal stays in place until the file is
// known to be healthy (the game's connection then lets SQLite finish its recovery) or the player
// agrees to keep it aside.
Check checkExisting(const fs::path& path, SaveFileCheck how) {
    std::vector<const char*> companions;
    for (const char* suffix : kCompanions)
        if (isThere(withSuffix(path, suffix))) companions.push_back(suffix);
    if (companions.empty()) return checkFile(path, SQLite::OPEN_READONLY, how);

    // The copy is made in a folder of the game's own beside the file (a phone has no system
    // temporary folder), and removed with it; a start-up after a kill removes what is left.
    const fs::path scratch = path.parent_path() / kCheckFolder;
    removeOwnFolder(scratch);
    if (::mkdir(scratch.c_str(), 0755) != 0) return Check::CannotOpen;
    const fs::path copy = scratch / kSaveFileName;
    std::error_code ec;
    fs::copy_file(path, copy, ec);
    for (const char* suffix : companions)
        if (!ec) fs::copy_file(withSuffix(path, suffix), withSuffix(copy, suffix), ec);
    const Check result = ec ? Check::CannotOpen : checkFile(copy, SQLite::OPEN_READWRITE, SaveFileCheck::full);
    removeOwnFolder(scratch);
    return result;
}

bool hasCompanions(const fs::path& path) {
    for (const char* suffix : kCompanions)
        if (isThere(withSuffix(path, suffix))) return true;
    return false;
}

SaveFileResult failureOf(Check check, const fs::path& path) {
    switch (check) {
        case Check::Damaged: return failure(SaveFileStatus::Damaged, kMsgDamaged, path);
        case Check::Full: return failure(SaveFileStatus::Unwritable, kMsgFull, path);
        case Check::Busy: return failure(SaveFileStatus::Unwritable, kMsgBusy, path);
        case Check::CannotOpen:
        case Check::Healthy: break;
    }
    return failure(SaveFileStatus::Unwritable, kMsgCannotOpen, path);
}

}  // namespace

const char* const kSaveFileCannotOpenMessage = kMsgCannotOpen;

FullCheckBeside::FullCheckBeside(fs::path file) : file_(std::move(file)) {}

FullCheckBeside::~FullCheckBeside() {
    {
        const std::lock_guard<std::mutex> hold(connectionMutex_);
        stopping_ = true;
        if (connection_) sqlite3_interrupt(static_cast<sqlite3*>(connection_));
    }
    if (thread_.joinable()) thread_.join();
}

void FullCheckBeside::start() {
#ifndef __EMSCRIPTEN__  // the page has no threads: wait() runs the check
    if (thread_.joinable() || verdict_.load() != Verdict::pending) return;
    thread_ = std::thread([this] { run(); });
#endif
}

FullCheckBeside::Verdict FullCheckBeside::wait() {
    if (thread_.joinable()) thread_.join();
    else if (verdict_.load() == Verdict::pending) run();
    return verdict_.load();
}

void FullCheckBeside::run() {
    const Check result = checkFile(file_, SQLite::OPEN_READONLY, SaveFileCheck::full, [this](sqlite3* handle) {
        const std::lock_guard<std::mutex> hold(connectionMutex_);
        connection_ = handle;
        if (handle && stopping_) sqlite3_interrupt(handle);
    });
    {
        const std::lock_guard<std::mutex> hold(connectionMutex_);
        if (stopping_) return;  // stopped: nothing is known
    }
    verdict_ = result == Check::Healthy   ? Verdict::healthy
               : result == Check::Damaged ? Verdict::damaged
                                          : Verdict::cannotRead;
}

std::string damagedFileName(const std::string& stamp) {
    std::string clean;
    for (char c : stamp)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_')
            clean += c;
    if (clean.empty()) clean = "unknown";
    return "data-damaged-" + clean + ".db";
}

std::string cleanEndNote(const fs::path& dir) {
    const fs::path path = dir / kSaveFileName;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return {};
    const auto changed = fs::last_write_time(path, ec);
    if (ec) return {};
    // As whole numbers of one width on every build (the browser's file clock counts in 128 bits).
    return "clean " + std::to_string(static_cast<unsigned long long>(size)) + " " +
           std::to_string(static_cast<long long>(changed.time_since_epoch().count())) + "\n";
}

SaveFileResult openSaveFile(const fs::path& dir, SaveFileCheck check) {
    const fs::path path = dir / kSaveFileName;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) return failure(SaveFileStatus::Unwritable, kMsgNoFolder, path);

    switch (probeWritable(dir)) {
        case Probe::Ok: break;
        case Probe::Full: return failure(SaveFileStatus::Unwritable, kMsgFull, path);
        case Probe::NotWritable: return failure(SaveFileStatus::Unwritable, kMsgNotWritable, path);
    }

    // The full check beside the game: only for a file with no journal beside it (one would be
    // played back into the file by the game's connection, a write before the verdict).
    const bool beside = check == SaveFileCheck::fullBeside && isThere(path) && !hasCompanions(path);
    if (isThere(path)) {
        if (!fs::is_regular_file(path, ec)) return failure(SaveFileStatus::Damaged, kMsgDamaged, path);
        if (!looksLikeDatabase(path)) return failure(SaveFileStatus::Damaged, kMsgDamaged, path);
        const SaveFileCheck now = beside ? SaveFileCheck::quick
                                  : check == SaveFileCheck::fullBeside ? SaveFileCheck::full
                                                                       : check;
        if (const Check c = checkExisting(path, now); c != Check::Healthy) return failureOf(c, path);
    } else {
        // Journal files without their database belong to a file that went missing: a fresh file
        // would take them for its own, so they are kept aside like a damaged file.
        for (const char* suffix : {"-journal", "-wal"})
            if (isThere(withSuffix(path, suffix))) return failure(SaveFileStatus::Damaged, kMsgDamaged, path);
    }

    SaveFileResult r;
    r.path = path;
    try {
        r.db = std::make_unique<Db>(path.string());
    } catch (const SQLite::Exception& e) {
        const Check why = classify(e.getErrorCode());
        return failure(SaveFileStatus::Unwritable,
                       why == Check::Full ? kMsgFull : why == Check::Busy ? kMsgBusy : kMsgCannotOpen, path);
    } catch (const std::exception&) {
        return failure(SaveFileStatus::Unwritable, kMsgCannotOpen, path);
    }
    // A file whose tables are not the game's is damaged too; it is reported before anything writes.
    if (!schemaShapeMatches(*r.db)) {
        r.db.reset();
        return failure(SaveFileStatus::Damaged, kMsgDamaged, path);
    }
    if (beside) {
        // An index the game declares otherwise no longer holds what its statements expect.
        if (!indexesAreTheGames(*r.db)) {
            r.db.reset();
            return failure(SaveFileStatus::Damaged, kMsgDamaged, path);
        }
        if (schemaIsCurrent(*r.db)) {
            // Nothing to bring up to date: the file opens now, and writes wait for the verdict.
            r.fullCheck = std::make_unique<FullCheckBeside>(path);
            r.status = SaveFileStatus::Ok;
            return r;
        }
        // The schema must change, a write: the full check comes first.
        if (const Check c = checkExisting(path, SaveFileCheck::full); c != Check::Healthy) {
            r.db.reset();
            return failureOf(c, path);
        }
    }
    if (!createSchema(*r.db)) {
        const Check why = classify(r.db->lastErrorCode());
        r.db.reset();
        if (why == Check::Damaged) return failure(SaveFileStatus::Damaged, kMsgDamaged, path);
        return failure(SaveFileStatus::Unwritable,
                       why == Check::Full ? kMsgFull : why == Check::Busy ? kMsgBusy : kMsgNotWritable, path);
    }
    r.status = SaveFileStatus::Ok;
    return r;
}

MoveAsideResult moveDamagedAside(const fs::path& dir, const std::string& stamp) {
    MoveAsideResult result;
    const fs::path path = dir / kSaveFileName;
    std::vector<const char*> journals;
    for (const char* suffix : kCompanions)
        if (isThere(withSuffix(path, suffix))) journals.push_back(suffix);
    const bool mainPresent = isThere(path);
    if (!mainPresent && journals.empty()) {
        result.ok = true;  // nothing to keep aside
        return result;
    }

    // A name that neither the file nor any of its journal files would overwrite.
    const std::string base = damagedFileName(stamp);
    const std::string stem = base.substr(0, base.size() - 3);  // without ".db"
    fs::path target;
    for (int n = 1; n < 1000 && target.empty(); ++n) {
        fs::path candidate = dir / (n == 1 ? base : stem + "-" + std::to_string(n) + ".db");
        bool free = !isThere(candidate);
        for (const char* suffix : kCompanions) free = free && !isThere(withSuffix(candidate, suffix));
        if (free) target = candidate;
    }
    if (target.empty()) {
        result.message = kMsgCannotMove;
        return result;
    }

    // Journal files first: should the main file refuse to move, they are put back, and a fresh
    // file is never made next to a journal of the old one.
    std::vector<const char*> moved;
    std::error_code ec;
    for (const char* suffix : journals) {
        fs::rename(withSuffix(path, suffix), withSuffix(target, suffix), ec);
        if (ec) break;
        moved.push_back(suffix);
    }
    if (!ec && mainPresent) fs::rename(path, target, ec);
    if (ec) {
        std::error_code back;
        for (const char* suffix : moved) fs::rename(withSuffix(target, suffix), withSuffix(path, suffix), back);
        result.message = kMsgCannotMove;
        return result;
    }
    result.ok = true;
    result.movedTo = mainPresent ? target : fs::path();
    return result;
}

SaveFileResult replaceDamagedSaveFile(const fs::path& dir, const std::string& stamp) {
    MoveAsideResult moved = moveDamagedAside(dir, stamp);
    if (!moved.ok) {
        SaveFileResult r = failure(SaveFileStatus::Unwritable, kMsgCannotMove, dir / kSaveFileName);
        r.message = moved.message;
        return r;
    }
    return openSaveFile(dir);
}

}  // namespace versario
