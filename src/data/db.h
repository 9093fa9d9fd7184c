// The one connection to data.db that every screen and rule shares.
//
// Every statement binds its values as parameters; typed texts go in exactly as typed. A failing
// statement never reaches the player: it is logged together with its SQL and counted, so tests can
// fail on it. Operations that write more than one statement run inside transaction(), so a crash or
// a full disk leaves either all of the operation on disk or none of it.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/storagefailure.h"

namespace versario {

// A value bound to a statement or read from a column. NULL is std::monostate.
struct DbNull {};

// Figures worked out in C++ for many rows, which one statement then writes to all of them at
// once instead of one statement a row: while a connection has a source set, the SQL function
// rowFigure(key, k) returns figure(key, k) (NULL where it gives none, and when no source is set).
class RowFigures {
public:
    virtual ~RowFigures() = default;
    virtual std::optional<int64_t> figure(int64_t key, int k) const = 0;
};

class Db {
public:
    // Opens (creating if missing) the file at path. Throws SQLite::Exception when it cannot. The
    // connection is for one thread at a time: it is opened without SQLite's mutexes, so a thread
    // of its own opens a connection of its own.
    explicit Db(const std::string& path, int flags = SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    SQLite::Database& raw() { return db_; }
    const std::string& path() const { return path_; }

    // Runs one statement with its values bound in order. Returns the number of changed rows,
    // or -1 when the statement failed (logged and counted, never thrown).
    template <class... Args>
    int exec(std::string_view sql, const Args&... args) {
        return guarded(sql, [&](SQLite::Statement& st) {
            bindAll(st, args...);
            return st.exec();
        });
    }

    // Runs a query and calls onRow for each row. Returns false when the statement failed.
    template <class... Args>
    bool query(std::string_view sql, const std::function<void(SQLite::Statement&)>& onRow, const Args&... args) {
        return guarded(sql, [&](SQLite::Statement& st) {
                   bindAll(st, args...);
                   while (st.executeStep()) onRow(st);
                   return 0;
               }) >= 0;
    }

    // The first column of the first row as a number, or fallback when there is no row or it failed.
    template <class... Args>
    double scalar(std::string_view sql, double fallback, const Args&... args) {
        double out = fallback;
        query(
            sql, [&](SQLite::Statement& st) { out = st.getColumn(0).isNull() ? fallback : st.getColumn(0).getDouble(); },
            args...);
        return out;
    }
    template <class... Args>
    int64_t scalarInt(std::string_view sql, int64_t fallback, const Args&... args) {
        int64_t out = fallback;
        query(
            sql, [&](SQLite::Statement& st) { out = st.getColumn(0).isNull() ? fallback : st.getColumn(0).getInt64(); },
            args...);
        return out;
    }
    template <class... Args>
    std::string scalarText(std::string_view sql, std::string fallback, const Args&... args) {
        std::string out = std::move(fallback);
        query(
            sql, [&](SQLite::Statement& st) { if (!st.getColumn(0).isNull()) out = st.getColumn(0).getString(); },
            args...);
        return out;
    }

    // Runs body inside one transaction. Commits when body returns true, rolls back when it returns
    // false, throws, or when any statement inside it failed. Returns whether it committed.
    // Nested calls join the outer transaction.
    bool transaction(const std::function<bool()>& body);
    // One transaction over several calls (the week played a slice a frame): beginSpanning() opens
    // it (false when it cannot, or one is already open), endSpanning(ok) commits it when ok and no
    // statement failed since it began, else rolls it back, and returns whether it committed.
    // Transactions begun in between join it.
    bool beginSpanning();
    bool endSpanning(bool ok);

    // Holds every write on this connection until gate() has answered once (the save file's full
    // check, run beside the game): the first transaction, or statement that writes outside one,
    // waits for it. When it answers no, nothing is written: that write and every later one fail
    // as on a damaged file (SQLITE_CORRUPT), logged and counted as any failure.
    void holdWritesUntil(std::function<bool()> gate) { writeGate_ = std::move(gate); }
    // Whether this connection may write: runs the gate first (waiting for its answer) while one
    // holds the writes.
    bool writesAllowed();

    // A prepared statement kept for reuse (reset and cleared on every call), for loops over many rows.
    SQLite::Statement& prepared(const std::string& sql);

    // Notes a rule keeps beside this connection's file and never writes to it (the orders the
    // week worked out, say), by name; they go with the connection.
    std::shared_ptr<void>& note(const std::string& name) { return notes_[name]; }

    // The source rowFigure() reads in SQL, or nullptr. Not owned: clear it before the source goes.
    void setRowFigures(const RowFigures* figures) { rowFigures_ = figures; }
    const RowFigures* rowFigures() const { return rowFigures_; }

    // Statement failures since the connection opened; tests assert this stays 0.
    int errorCount() const { return errors_; }
    const std::string& lastError() const { return lastError_; }
    // The SQLite result code of the last failure (primary code, e.g. SQLITE_FULL), 0 before any.
    int lastErrorCode() const { return lastErrorCode_; }
    // True when the last failure was a full disk, an I/O error, an unwritable or busy file: the
    // caller tells the player.
    bool lastErrorWasStorage() const { return storageError_; }
    // The kind of the last failure (none before any), for the sentence the player is shown.
    StorageFailure lastStorageFailure() const { return storageFailureOf(lastErrorCode_); }
    // Whether the operation just run wrote: none failed since errorsBefore (errorCount() taken
    // before it), and the kind of the last failure otherwise.
    Written written(bool done, int errorsBefore) const;
    // The same for a write that may be refused: not saved when a statement failed since
    // errorsBefore, else done or refused as done says.
    Attempt attempt(bool done, int errorsBefore) const;
    void clearStorageError() { storageError_ = false; }

    // Process-wide count of statement failures over every connection (tests check it stays 0).
    static int totalErrors();
    // Process-wide count of commits over every connection (transactions and single statements):
    // what has been written since a number was taken.
    static uint64_t totalCommits();

    // Bind helpers, public for rules that use prepared().
    static void bindOne(SQLite::Statement& st, int index, DbNull) { st.bind(index); }
    static void bindOne(SQLite::Statement& st, int index, int v) { st.bind(index, v); }
    static void bindOne(SQLite::Statement& st, int index, long v) { st.bind(index, static_cast<int64_t>(v)); }
    static void bindOne(SQLite::Statement& st, int index, long long v) { st.bind(index, static_cast<int64_t>(v)); }
    static void bindOne(SQLite::Statement& st, int index, double v) { st.bind(index, v); }
    static void bindOne(SQLite::Statement& st, int index, const std::string& v) { st.bind(index, v); }
    static void bindOne(SQLite::Statement& st, int index, std::string_view v) { st.bind(index, std::string(v)); }
    static void bindOne(SQLite::Statement& st, int index, const char* v) { st.bind(index, v); }
    template <class... Args>
    static void bindAll(SQLite::Statement& st, const Args&... args) {
        st.tryReset();  // reset() would throw a previous step's failure again
        st.clearBindings();
        int i = 0;
        (bindOne(st, ++i, args), ...);
    }

    // Records a failure (used by guarded() and by rules that run prepared statements themselves).
    void noteError(std::string_view sql, const std::exception& e);

private:
    int guarded(std::string_view sql, const std::function<int(SQLite::Statement&)>& run);

    std::string path_;
    SQLite::Database db_;
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> prepared_;
    std::unordered_map<std::string, bool> readOnly_;  // of each kept statement: it cannot write
    const RowFigures* rowFigures_ = nullptr;
    std::function<bool()> writeGate_;
    bool writesRefused_ = false;
    std::unordered_map<std::string, std::shared_ptr<void>> notes_;
    int errors_ = 0;
    int txDepth_ = 0;
    int errorsAtTxStart_ = 0;
    bool storageError_ = false;
    int lastErrorCode_ = 0;
    std::string lastError_;
};

// A query stepped straight through SQLite's C interface, for reads of every row of a long table
// (the week's songs and videos, a figure of every song): the C++ wrapper's column objects each
// hold a shared pointer to the statement and cost as much as a short row itself. The first
// parameter is bound to the slot. Throws SQLite::Exception when the query fails; the caller logs
// it (Db::noteError) or lets its transaction roll back.
class RawRows {
public:
    RawRows(Db& db, const char* sql, int64_t slot);
    // With whole numbers bound to ?1, ?2, ... in order.
    RawRows(Db& db, const char* sql, std::initializer_list<int64_t> values);
    template <class... Values>
    RawRows(Db& db, const char* sql, int64_t first, int64_t second, Values... more)
        : RawRows(db, sql, {first, second, static_cast<int64_t>(more)...}) {}
    ~RawRows();
    RawRows(const RawRows&) = delete;
    RawRows& operator=(const RawRows&) = delete;

    bool next();  // the next row; false after the last
    int64_t whole(int i) const;
    int small(int i) const;
    double real(int i) const;
    std::string text(int i) const;  // "" for an empty column, as SQLite::Column::getString
    bool isWhole(int i) const;      // the column holds an integer
    bool isNull(int i) const;       // the column is empty

private:
    [[noreturn]] void fail();
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

// ORDER BY fragment for the numeric text order: by the length of the value's text form, then by
// the value. "length(col) DESC, col DESC" when descending. column must be a trusted column name.
std::string numericTextOrder(std::string_view column, bool descending);

}  // namespace versario
