// The saves as one file (see savecarry.h). A file from elsewhere is read through SQLite's C
// interface on a connection of its own (read-only, immutable, defensive, no triggers, no views,
// its schema untrusted), with plain SELECTs from its base tables by the game's own names; the
// game's connection never sees it.
#include "data/savecarry.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

#include "data/folderswap.h"
#include "data/savefile.h"
#include "data/schema.h"
#include "platform/picturefile.h"

namespace versario {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCoversTable = "carried_covers";
constexpr const char* kAsidePrefix = "saves-before-import-";
constexpr size_t kPiece = 64 * 1024;
// More covers than any career has albums and singles.
constexpr int64_t kMaxCovers = 100'000;
// The longest value a row of the game holds is a news sentence; covers are read through blobs.
constexpr int kMaxValueBytes = static_cast<int>(kMaxCarriedCoverBytes);

// Keeps ASCII letters, digits, - and _, so the stamp can be part of a file name: "12:30 b" becomes
// "1230b". Different stamps can therefore end up equal.
std::string cleanStamp(const std::string& stamp) {
    std::string clean;
    for (char c : stamp)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_')
            clean += c;
    return clean.empty() ? "unknown" : clean;
}

bool isThere(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

StorageFailure failureOfErrno(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT: return StorageFailure::full;
        case EIO: return StorageFailure::ioError;
        default: return StorageFailure::readOnly;
    }
}

// The covers in a folder: regular files under a cover's name.
std::vector<std::string> coverNamesIn(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fec;
        if (isCoverFileName(name) && it->symlink_status(fec).type() == fs::file_type::regular) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A prepared statement on a raw connection, finalized when it goes.
class Stmt {
public:
    Stmt(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
    }
    ~Stmt() { sqlite3_finalize(st_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    bool ok() const { return st_ != nullptr; }
    sqlite3_stmt* get() const { return st_; }
    // SQLITE_ROW, SQLITE_DONE, or an error.
    int step() { return st_ ? sqlite3_step(st_) : SQLITE_ERROR; }

private:
    sqlite3_stmt* st_ = nullptr;
};

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// "file:" + the path with every byte a URI might read otherwise escaped.
std::string immutableUri(const fs::path& file) {
    std::error_code ec;
    const std::string path = fs::absolute(file, ec).string();
    std::string uri = "file:";
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
            c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// What a file from elsewhere is read through.
class Stranger {
public:
    ~Stranger() { sqlite3_close_v2(db_); }
    sqlite3* db() const { return db_; }

    // The file is a regular one (never followed through a link, never a pipe), starts as a SQLite
    // database in rollback mode whose pages are exactly its length, has no journal or log beside
    // it, and opens read-only and immutable with its schema untrusted.
    bool open(const fs::path& file) {
        for (const char* companion : {"-journal", "-wal"})
            if (isThere(file.string() + companion)) return false;
        int64_t size = 0;
        const int fd = openExistingForReading(file, size);
        if (fd < 0) return false;
        unsigned char head[100] = {};
        const bool read = ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head);
        ::close(fd);
        if (!read || std::memcmp(head, "SQLite format 3", 16) != 0) return false;
        const uint32_t pageSize = head[16] << 8 | head[17];
        const int64_t page = pageSize == 1 ? 65536 : pageSize;
        if (page < 512 || (page & (page - 1)) != 0) return false;
        // 1 and 1: a rollback journal. A file in WAL mode may keep its rows in a log that did not come with it.
        if (head[18] != 1 || head[19] != 1) return false;
        const int64_t pages = int64_t{head[28]} << 24 | head[29] << 16 | head[30] << 8 | head[31];
        // The page count in the header holds while the change counter matches its copy.
        if (std::memcmp(head + 24, head + 92, 4) != 0 || pages <= 0 || pages * page != size) return false;

        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(immutableUri(file).c_str(), &db_, flags, nullptr) != SQLITE_OK) return false;
        int was = 0;
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, &was);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &was);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &was);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &was);
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
        return true;
    }

    bool integrityOk() {
        Stmt st(db_, "PRAGMA integrity_check");
        if (st.step() != SQLITE_ROW) return false;
        const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        return line && std::strcmp(line, "ok") == 0 && st.step() == SQLITE_DONE;
    }

    // Whether name is a plain table of the file (not a view, not a virtual table); absent says
    // whether there is nothing of that name at all.
    bool isPlainTable(std::string_view name, bool& absent) {
        Stmt st(db_, "SELECT type, sql FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE");
        if (!st.ok()) return false;
        sqlite3_bind_text(st.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        int rows = 0;
        bool plain = true;
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) {
            ++rows;
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
            plain = plain && type && std::strcmp(type, "table") == 0 && sql && sqlite3_strnicmp(sql, "CREATE TABLE", 12) == 0;
        }
        absent = rc == SQLITE_DONE && rows == 0;
        return rc == SQLITE_DONE && rows == 1 && plain;
    }

    // The columns of a table, in order, and whether each is a stored column (not generated).
    bool columns(std::string_view table, std::vector<std::string>& names, std::vector<bool>& stored) {
        Stmt st(db_, "SELECT name, hidden FROM pragma_table_xinfo(?1) ORDER BY cid");
        if (!st.ok()) return false;
        sqlite3_bind_text(st.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            names.emplace_back(name ? name : "");
            stored.push_back(sqlite3_column_int(st.get(), 1) == 0);
        }
        return rc == SQLITE_DONE;
    }

    bool holds(const char* sql, int64_t id) {
        Stmt st(db_, sql);
        if (!st.ok()) return false;
        sqlite3_bind_int64(st.get(), 1, id);
        return st.step() == SQLITE_ROW && sqlite3_column_int(st.get(), 0) == 1;
    }

private:
    sqlite3* db_ = nullptr;
};

enum class Staged { ok, refused, unwritable };

struct Outcome {
    Staged how = Staged::ok;
    StorageFailure failure = StorageFailure::none;
};
Outcome refused() { return {Staged::refused, StorageFailure::none}; }
Outcome unwritable(StorageFailure f) { return {Staged::unwritable, f == StorageFailure::none ? StorageFailure::other : f}; }

// How many of a table's columns the file has (a file from an older game lacks the later ones);
// 0 when the table is not one the game would read.
size_t knownColumns(Stranger& s, const TableDef& t) {
    bool absent = false;
    if (!s.isPlainTable(t.name, absent)) return 0;
    std::vector<std::string> names;
    std::vector<bool> stored;
    if (!s.columns(t.name, names, stored) || names.size() < t.createdColumns) return 0;
    const size_t known = std::min(names.size(), t.columns.size());
    for (size_t i = 0; i < known; ++i)
        if (names[i] != t.columns[i].name || !stored[i]) return 0;
    return known;
}

// Whether a value is one the game could have written in this column: a figure where the game keeps
// figures (a whole number, or a fraction such as a song's luck), never bytes, slots 1 to 3, ids
// from 1.
bool plausible(const TableDef& t, const ColumnDef& c, sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_BLOB) return false;
    if (c.type == "INTEGER PRIMARY KEY") return type == SQLITE_INTEGER && sqlite3_value_int64(v) >= 1;
    if (c.type.empty() || type == SQLITE_NULL) return true;  // words, or a column added later, before its first value
    if (type == SQLITE_FLOAT) return std::isfinite(sqlite3_value_double(v)) && c.name != "who" && c.name != "id";
    if (type != SQLITE_INTEGER) return false;
    const int64_t n = sqlite3_value_int64(v);
    if (c.name == "who") return t.name == "game" ? (n >= 0 && n <= 3) : (n >= 1 && n <= 3);
    if (c.name == "id" && t.name == "albums") return n >= 1;
    return true;
}

// Copies (or with to == nullptr only checks) every row of every table the game knows.
Outcome copyRows(Stranger& s, sqlite3* to) {
    for (const TableDef& t : schemaTables()) {
        const size_t known = knownColumns(s, t);
        if (known == 0) return refused();
        std::string select = "SELECT ";
        std::string insert = "INSERT INTO " + quoted(t.name) + " (";
        // Written as the game writes its own, so the file's schema reads as a save the game made.
        std::string create = "CREATE TABLE " + std::string(t.name) + " (";
        for (size_t i = 0; i < known; ++i) {
            const std::string sep = i ? ", " : "";
            select += sep + quoted(t.columns[i].name);
            insert += sep + quoted(t.columns[i].name);
            create += sep + std::string(t.columns[i].name) + (t.columns[i].type.empty() ? "" : " " + std::string(t.columns[i].type));
        }
        select += " FROM main." + quoted(t.name);
        insert += ") VALUES (";
        for (size_t i = 0; i < known; ++i) insert += i ? ", ?" : "?";
        insert += ")";
        Stmt rows(s.db(), select);
        if (!rows.ok()) return refused();
        std::unique_ptr<Stmt> add;
        if (to) {
            // The table with the columns the file has; the game's own migrations add the rest.
            if (sqlite3_exec(to, (create + ")").c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                return unwritable(storageFailureOf(sqlite3_errcode(to)));
            add = std::make_unique<Stmt>(to, insert);
            if (!add->ok()) return unwritable(storageFailureOf(sqlite3_errcode(to)));
        }
        int64_t count = 0;
        int rc;
        while ((rc = rows.step()) == SQLITE_ROW) {
            ++count;
            // A single game row: the language and the slot played.
            if (t.name == "game" && count > 1) return refused();
            for (size_t i = 0; i < known; ++i) {
                sqlite3_value* v = sqlite3_column_value(rows.get(), static_cast<int>(i));
                if (!plausible(t, t.columns[i], v)) return refused();
                if (add) sqlite3_bind_value(add->get(), static_cast<int>(i) + 1, v);
            }
            if (!add) continue;
            const int done = add->step();
            sqlite3_reset(add->get());
            if (done == SQLITE_CONSTRAINT || (done & 0xff) == SQLITE_CONSTRAINT) return refused();  // two rows of one id
            if (done != SQLITE_DONE) return unwritable(storageFailureOf(sqlite3_errcode(to)));
        }
        if (rc != SQLITE_DONE) return refused();
    }
    return {};
}

// The id a cover's name is for holds a row in the file: an album from 2 up, a single's song.
bool coverHasRow(Stranger& s, const std::string& name) {
    const bool album = name.rfind("album", 0) == 0;
    const size_t digits = album ? 5 : 6;
    const int64_t id = std::stoll(name.substr(digits, name.size() - digits - 4));
    if (album) return id >= 2 && s.holds("SELECT EXISTS (SELECT 1 FROM main.albums WHERE id = ?1)", id);
    return s.holds("SELECT EXISTS (SELECT 1 FROM main.songs WHERE id = ?1)", id);
}

// Where the covers of a source come from: the table carried_covers of a saves file, or the files
// of a folder of kept saves.
struct Source {
    fs::path file;
    fs::path coverFolder;  // empty: the covers are in the file
};

// Reads a cover's bytes a piece at a time: into a file of the staging folder when staging is set
// (then checked there as the screens read covers), else only through the check. Never whole in
// memory beyond the check's own bound.
Outcome carryCover(const std::string& name, int64_t size, const fs::path* staging,
                   const std::function<bool(char*, size_t, int64_t)>& read, std::vector<std::string>& names) {
    std::vector<char> piece(kPiece);
    if (!staging) {
        CoverCheck check;
        for (int64_t at = 0; at < size;) {
            const size_t n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kPiece), size - at));
            if (!read(piece.data(), n, at) || !check.add(std::string_view(piece.data(), n))) return refused();
            at += static_cast<int64_t>(n);
        }
        std::string error;
        return check.finish(error) == PictureFault::none ? Outcome{} : refused();
    }
    const fs::path dest = *staging / name;
    FreshFile out;
    if (!out.create(dest)) return out.error() == EEXIST ? refused() : unwritable(failureOfErrno(out.error()));
    for (int64_t at = 0; at < size;) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kPiece), size - at));
        if (!read(piece.data(), n, at)) return refused();
        if (!out.write(piece.data(), n)) return unwritable(failureOfErrno(out.error()));
        at += static_cast<int64_t>(n);
    }
    if (!out.finish()) return unwritable(failureOfErrno(out.error()));
    std::string error;
    if (checkCoverFile(dest.string(), error) != PictureFault::none) return refused();
    names.push_back(name);
    return {};
}

// Checks every cover of the source, and with staging set writes it there (its name into names).
Outcome carryCovers(Stranger& s, const Source& source, const fs::path* staging, std::vector<std::string>& names) {
    if (!source.coverFolder.empty()) {
        for (const std::string& name : coverNamesIn(source.coverFolder)) {
            int64_t size = 0;
            const int fd = openExistingForReading(source.coverFolder / name, size);
            if (fd < 0) return refused();
            auto read = [fd](char* to, size_t n, int64_t at) { return ::pread(fd, to, n, at) == static_cast<ssize_t>(n); };
            const Outcome o = size < 4 || size > kMaxCarriedCoverBytes || !coverHasRow(s, name)
                                  ? refused()
                                  : carryCover(name, size, staging, read, names);
            ::close(fd);
            if (o.how != Staged::ok) return o;
        }
        return {};
    }
    bool absent = false;
    if (!s.isPlainTable(kCoversTable, absent)) return absent ? Outcome{} : refused();  // a file with no covers
    std::vector<std::string> columns;
    std::vector<bool> stored;
    if (!s.columns(kCoversTable, columns, stored) || columns.size() < 2 || columns[0] != "name" ||
        columns[1] != "picture" || !stored[0] || !stored[1])
        return refused();
    // typeof() and length() of a blob are read without its bytes.
    Stmt rows(s.db(), std::string("SELECT rowid, name, typeof(picture), length(picture) FROM main.") + kCoversTable);
    if (!rows.ok()) return refused();
    int64_t count = 0;
    int rc;
    while ((rc = rows.step()) == SQLITE_ROW) {
        if (++count > kMaxCovers) return refused();
        const int64_t rowid = sqlite3_column_int64(rows.get(), 0);
        const auto* rawName = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 2));
        const int64_t size = sqlite3_column_int64(rows.get(), 3);
        const std::string name = rawName ? rawName : "";
        if (sqlite3_column_type(rows.get(), 1) != SQLITE_TEXT || !isCoverFileName(name) || !type ||
            std::strcmp(type, "blob") != 0 || size < 4 || size > kMaxCarriedCoverBytes || !coverHasRow(s, name))
            return refused();
        sqlite3_blob* blob = nullptr;
        if (sqlite3_blob_open(s.db(), "main", kCoversTable, "picture", rowid, 0, &blob) != SQLITE_OK) {
            sqlite3_blob_close(blob);
            return refused();
        }
        auto read = [blob](char* to, size_t n, int64_t at) {
            return sqlite3_blob_read(blob, to, static_cast<int>(n), static_cast<int>(at)) == SQLITE_OK;
        };
        const Outcome o = sqlite3_blob_bytes(blob) != size ? refused() : carryCover(name, size, staging, read, names);
        sqlite3_blob_close(blob);
        if (o.how != Staged::ok) return o;
    }
    return rc == SQLITE_DONE ? Outcome{} : refused();
}

// The whole check, and with staging set the new saves built there: data.db made with the game's
// schema and the file's rows, and the covers.
Outcome checkAndStage(const Source& source, const fs::path* staging, std::vector<std::string>& covers) {
    Stranger s;
    if (!s.open(source.file) || !s.integrityOk()) return refused();
    if (!staging) {
        const Outcome rows = copyRows(s, nullptr);
        return rows.how != Staged::ok ? rows : carryCovers(s, source, nullptr, covers);
    }
    {
        std::unique_ptr<Db> fresh;
        try {
            fresh = std::make_unique<Db>((*staging / kSaveFileName).string());
        } catch (const SQLite::Exception& e) {
            return unwritable(storageFailureOf(e.getErrorCode()));
        }
        sqlite3* to = fresh->raw().getHandle();
        if (sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            return unwritable(storageFailureOf(sqlite3_errcode(to)));
        const Outcome rows = copyRows(s, to);
        if (rows.how != Staged::ok) {
            sqlite3_exec(to, "ROLLBACK", nullptr, nullptr, nullptr);
            return rows;
        }
        if (sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const StorageFailure f = storageFailureOf(sqlite3_errcode(to));
            sqlite3_exec(to, "ROLLBACK", nullptr, nullptr, nullptr);
            return unwritable(f);
        }
        // The columns a newer game added, with their backfills, and the indexes.
        if (!createSchema(*fresh)) return unwritable(fresh->lastStorageFailure());
    }
    return carryCovers(s, source, staging, covers);
}

// Free space in the folder, in bytes; -1 when it cannot be told.
int64_t freeSpace(const fs::path& dir) {
    struct statvfs vfs {};
    if (folderCalls().statvfs(dir.c_str(), &vfs) != 0) return -1;
    return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

// The most a source can take in the folder: its file and the covers beside it.
int64_t sourceBytes(const Source& source) {
    std::error_code ec;
    int64_t total = static_cast<int64_t>(fs::file_size(source.file, ec));
    if (ec) return 0;
    if (!source.coverFolder.empty())
        for (const std::string& name : coverNamesIn(source.coverFolder)) {
            const auto size = fs::file_size(source.coverFolder / name, ec);
            if (!ec) total += static_cast<int64_t>(size);
        }
    return total;
}

std::string freeAsideName(const fs::path& documents, const std::string& stamp) {
    const std::string base = kAsidePrefix + cleanStamp(stamp);
    std::string name = base;
    for (int n = 2; isThere(documents / name) && n < 10000; ++n) name = base + "-" + std::to_string(n);
    return name;
}

ImportResult importFrom(const fs::path& documents, const Source& source, const std::string& stamp,
                        const std::function<void()>& beforeSwap) {
    ImportResult r;
    const int64_t space = freeSpace(documents);
    if (space >= 0 && sourceBytes(source) > space) {
        r.status = ImportResult::Status::Unwritable;
        r.failure = StorageFailure::full;
        return r;
    }
    const fs::path staging = documents / kStagingFolder;
    removeOwnFolder(staging);  // what an import the game did not finish left
    auto fail = [&](StorageFailure f) {
        removeOwnFolder(staging);
        r.status = ImportResult::Status::Unwritable;
        r.failure = f == StorageFailure::none ? StorageFailure::readOnly : f;
        return r;
    };
    if (folderCalls().mkdir(staging.c_str(), 0755) != 0) return fail(failureOfErrno(errno));

    std::vector<std::string> covers;
    const Outcome o = checkAndStage(source, &staging, covers);
    if (o.how == Staged::refused) {
        removeOwnFolder(staging);
        r.status = ImportResult::Status::Refused;
        return r;
    }
    if (o.how == Staged::unwritable) return fail(o.failure);
    // Only the new save file is left in staging with the covers: its journal is gone with its commit.
    if (!syncFile(staging / kSaveFileName) || !syncFolder(staging)) return fail(StorageFailure::ioError);

    // Only now, with the new saves whole beside them, does the game let go of the old ones.
    if (beforeSwap) beforeSwap();
    SwapPlan plan;
    plan.aside = freeAsideName(documents, stamp);
    for (const char* name : {"data.db-journal", "data.db-wal", "data.db-shm", "data.db"})
        if (isThere(documents / name)) plan.old.emplace_back(name);
    for (const std::string& name : coverNamesIn(documents)) plan.old.push_back(name);
    plan.fresh.emplace_back(kSaveFileName);
    plan.fresh.insert(plan.fresh.end(), covers.begin(), covers.end());
    if (!commitSwap(documents, plan)) {
        if (!isThere(documents / kSwapJournal)) return fail(StorageFailure::readOnly);
        // Neither finished nor put back: the journal (and the staging folder it needs) stays for
        // the next start to finish, after one more try now.
        if (recoverHalfDoneSwap(documents) != Recovery::finished) {
            r.status = ImportResult::Status::Unwritable;
            r.failure = StorageFailure::ioError;
            return r;
        }
    }
    r.status = ImportResult::Status::Ok;
    r.keptAt = documents / plan.aside;
    return r;
}

bool isKeptSavesName(const std::string& name) {
    const std::string prefix = kAsidePrefix;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    return cleanStamp(name) == name;
}

}  // namespace

std::string savesFileName(const std::string& stamp) { return "versario-saves-" + cleanStamp(stamp) + ".versario"; }

Written exportSaves(Db& db, const fs::path& documents, const fs::path& out) {
    const fs::path tmp = out.string() + ".tmp";
    Written w;
    auto fail = [&](StorageFailure f) {
        folderCalls().unlink(tmp.c_str());
        w.ok = false;
        w.failure = f == StorageFailure::none ? StorageFailure::other : f;
        return w;
    };
    // A fresh, empty file of our own (never a link someone left under the name), which VACUUM
    // INTO then fills.
    if (folderCalls().unlink(tmp.c_str()) != 0 && errno != ENOENT) return fail(failureOfErrno(errno));
    {
        FreshFile made;
        if (!made.create(tmp) || !made.finish()) return fail(failureOfErrno(made.error()));
    }
    try {
        SQLite::Statement vacuum(db.raw(), "VACUUM INTO ?");
        vacuum.bind(1, tmp.string());
        vacuum.exec();
        SQLite::Database copy(tmp.string(), SQLite::OPEN_READWRITE);
        SQLite::Transaction tx(copy);
        copy.exec(std::string("CREATE TABLE ") + kCoversTable + " (name TEXT PRIMARY KEY, picture BLOB NOT NULL)");
        SQLite::Statement add(copy, std::string("INSERT INTO ") + kCoversTable + " (name, picture) VALUES (?, zeroblob(?))");
        std::vector<char> piece(kPiece);
        SQLite::Statement albumHeld(copy, "SELECT EXISTS (SELECT 1 FROM albums WHERE id = ?1 AND id >= 2)");
        SQLite::Statement songHeld(copy, "SELECT EXISTS (SELECT 1 FROM songs WHERE id = ?1)");
        // Only what an import takes comes along: a cover of a row the saves hold (one whose album or
        // song is gone waits for the start-up sweep) that reads as a picture (one that does not is
        // drawn as the stand-in anyway). Either would make the whole file be refused.
        auto carried = [&](const std::string& name) {
            const bool album = name.rfind("album", 0) == 0;
            const size_t digits = album ? 5 : 6;
            SQLite::Statement& held = album ? albumHeld : songHeld;
            held.reset();
            held.bind(1, static_cast<int64_t>(std::stoll(name.substr(digits, name.size() - digits - 4))));
            std::string error;
            return held.executeStep() && held.getColumn(0).getInt() == 1 &&
                   checkCoverFile((documents / name).string(), error) == PictureFault::none;
        };
        for (const std::string& name : coverNamesIn(documents)) {
            if (!carried(name)) continue;
            int64_t size = 0;
            const int fd = openExistingForReading(documents / name, size);
            if (fd < 0) continue;
            if (size < 4 || size > kMaxCarriedCoverBytes) {
                ::close(fd);
                continue;
            }
            add.reset();
            add.bind(1, name);
            add.bind(2, static_cast<int64_t>(size));
            add.exec();
            sqlite3_blob* blob = nullptr;
            bool ok = sqlite3_blob_open(copy.getHandle(), "main", kCoversTable, "picture",
                                        sqlite3_last_insert_rowid(copy.getHandle()), 1, &blob) == SQLITE_OK;
            for (int64_t at = 0; ok && at < size;) {
                const size_t n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kPiece), size - at));
                ok = ::pread(fd, piece.data(), n, at) == static_cast<ssize_t>(n) &&
                     sqlite3_blob_write(blob, piece.data(), static_cast<int>(n), static_cast<int>(at)) == SQLITE_OK;
                at += static_cast<int64_t>(n);
            }
            sqlite3_blob_close(blob);
            ::close(fd);
            if (!ok) {
                // Changed while it was read: it stays out of the file.
                SQLite::Statement drop(copy, std::string("DELETE FROM ") + kCoversTable + " WHERE name = ?");
                drop.bind(1, name);
                drop.exec();
            }
        }
        tx.commit();
    } catch (const SQLite::Exception& e) {
        return fail(storageFailureOf(e.getErrorCode()));
    }
    if (!syncFile(tmp)) return fail(StorageFailure::ioError);
    if (folderCalls().rename(tmp.c_str(), out.c_str()) != 0) return fail(failureOfErrno(errno));
    syncFolder(out.parent_path().empty() ? fs::path(".") : out.parent_path());
    w.ok = true;
    w.failure = StorageFailure::none;
    return w;
}

bool isWholeSavesFile(const fs::path& file) {
    std::vector<std::string> covers;
    return checkAndStage(Source{file, {}}, nullptr, covers).how == Staged::ok;
}

ImportResult importSaves(const fs::path& documents, const fs::path& file, const std::string& stamp,
                         const std::function<void()>& beforeSwap) {
    return importFrom(documents, Source{file, {}}, stamp, beforeSwap);
}

std::vector<KeptSaves> listKeptSaves(const fs::path& documents) {
    std::vector<KeptSaves> out;
    std::error_code ec;
    for (fs::directory_iterator it(documents, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fec;
        if (!isKeptSavesName(name) || it->symlink_status(fec).type() != fs::file_type::directory) continue;
        const fs::path save = it->path() / kSaveFileName;
        struct stat st {};
        if (::lstat(save.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        KeptSaves k;
        k.name = name;
        k.changed = static_cast<int64_t>(st.st_mtime);
        Stranger s;
        if (s.open(save)) {
            Stmt count(s.db(), "SELECT count(*) FROM main.data");
            if (count.step() == SQLITE_ROW) k.careers = sqlite3_column_int(count.get(), 0);
        }
        out.push_back(k);
    }
    std::sort(out.begin(), out.end(), [](const KeptSaves& a, const KeptSaves& b) {
        return a.changed != b.changed ? a.changed > b.changed : a.name > b.name;
    });
    return out;
}

ImportResult restoreKeptSaves(const fs::path& documents, const std::string& name, const std::string& stamp,
                              const std::function<void()>& beforeSwap) {
    ImportResult r;
    if (!isKeptSavesName(name)) return r;
    const fs::path kept = documents / name;
    r = importFrom(documents, Source{kept / kSaveFileName, kept}, stamp, beforeSwap);
    if (r.status == ImportResult::Status::Ok) deleteKeptSaves(documents, name);
    return r;
}

bool deleteKeptSaves(const fs::path& documents, const std::string& name) {
    if (!isKeptSavesName(name)) return false;
    const fs::path kept = documents / name;
    removeOwnFolder(kept);
    syncFolder(documents);
    return !isThere(kept);
}

}  // namespace versario
