// Implementation of the shared connection: guarded statements, error logging, transactions.
#include "data/db.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdio>

#include "data/saturating.h"

namespace versario {

namespace {
// Runs the game's SQL on one connection and turns exceptions into return values and error counts.
// guarded takes a cached statement from prepared, and whatever throws ends in noteError, which
// raises errors_. That count is the shared signal: endSpanning commits only if it has not moved
// since beginSpanning, and written and attempt compare it with a value the caller took before its
// work. RawRows stands apart, with a statement of its own and errors that are thrown. These two
// counters add up over all connections.
std::atomic<int> gTotalErrors{0};
std::atomic<uint64_t> gTotalCommits{0};
}

namespace {

// saturatingAdd(x, y) and saturatingSub(x, y) in SQL: a whole-number figure of the file changed
// by an amount, stopping at the ends of the 64-bit range and always a whole number (plain + turns
// an overflowing sum into a real). NULL in gives NULL, as + does.
void saturatingSql(sqlite3_context* ctx, int, sqlite3_value** argv, bool subtract) {
    // The numeric type is asked for, so text that looks like a number counts as one: 5 and '7'
    // take the exact integer path and give 12. Other mixes go through double, which is exact only
    // up to 2^53.
    const int ta = sqlite3_value_numeric_type(argv[0]), tb = sqlite3_value_numeric_type(argv[1]);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
        const int64_t a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
        sqlite3_result_int64(ctx, subtract ? saturatingSub(a, b) : saturatingAdd(a, b));
        return;
    }
    const double a = sqlite3_value_double(argv[0]), b = sqlite3_value_double(argv[1]);
    sqlite3_result_int64(ctx, wholeOf(subtract ? a - b : a + b));
}

void saturatingAddSql(sqlite3_context* ctx, int n, sqlite3_value** argv) { saturatingSql(ctx, n, argv, false); }
void saturatingSubSql(sqlite3_context* ctx, int n, sqlite3_value** argv) { saturatingSql(ctx, n, argv, true); }

// rowFigure(key, k): a figure of the connection's current RowFigures source.
void rowFigureSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const RowFigures* source = static_cast<const Db*>(sqlite3_user_data(ctx))->rowFigures();
    const std::optional<int64_t> v =
        source ? source->figure(sqlite3_value_int64(argv[0]), sqlite3_value_int(argv[1])) : std::nullopt;
    if (v)
        sqlite3_result_int64(ctx, *v);
    else
        sqlite3_result_null(ctx);
}

}  // namespace

// Every connection is used by one thread at a time (a worker opens its own), so none needs
// SQLite's own locks around each call.
Db::Db(const std::string& path, int flags) : path_(path), db_(path, flags | SQLite::OPEN_NOMUTEX) {
    // Waiting a little on a busy file costs nothing here; the game is the file's only writer.
    db_.setBusyTimeout(2000);
    // What a connection keeps of its own (its TEMP triggers, a sort too big for the cache) stays in
    // memory, never in a file beside the save. Set before anything temporary exists: changing it
    // later would drop the connection's TEMP objects.
    sqlite3_exec(db_.getHandle(), "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    sqlite3_commit_hook(
        db_.getHandle(),
        [](void*) {
            ++gTotalCommits;
            return 0;  // let it commit
        },
        nullptr);
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function(db_.getHandle(), "saturatingAdd", 2, kFlags, nullptr, saturatingAddSql, nullptr, nullptr);
    sqlite3_create_function(db_.getHandle(), "saturatingSub", 2, kFlags, nullptr, saturatingSubSql, nullptr, nullptr);
    // Never from the schema (a view or trigger of a damaged file): only the game's own statements.
    sqlite3_create_function(db_.getHandle(), "rowFigure", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, this, rowFigureSql,
                            nullptr, nullptr);
}

Db::~Db() {
    prepared_.clear();  // statements must be finalized before the connection closes
}

int Db::totalErrors() { return gTotalErrors.load(); }
uint64_t Db::totalCommits() { return gTotalCommits.load(); }

void Db::noteError(std::string_view sql, const std::exception& e) {
    ++errors_;
    ++gTotalErrors;
    lastError_ = e.what();
    // The low byte is the primary code: 778, a failed write, becomes 10, SQLITE_IOERR. The
    // exception's own code wins below, because the connection's code may belong to another call.
    int code = sqlite3_extended_errcode(db_.getHandle()) & 0xff;
    if (const auto* se = dynamic_cast<const SQLite::Exception*>(&e); se && se->getErrorCode() > 0)
        code = se->getErrorCode() & 0xff;
    lastErrorCode_ = code;
    if (code == SQLITE_FULL || code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_READONLY ||
        code == SQLITE_BUSY || code == SQLITE_LOCKED)
        storageError_ = true;
    std::fprintf(stderr, "database: %s\n  in: %.*s\n", e.what(), static_cast<int>(sql.size()), sql.data());
}

namespace {
SQLite::Exception writesRefused() {
    return SQLite::Exception("the save file failed its check: nothing is written to it", SQLITE_CORRUPT);
}
}  // namespace

bool Db::writesAllowed() {
    if (writeGate_) {
        // Taken out first: what the gate itself reads runs on this connection too.
        const std::function<bool()> gate = std::move(writeGate_);
        writeGate_ = nullptr;
        writesRefused_ = !gate();
    }
    return !writesRefused_;
}

int Db::guarded(std::string_view sql, const std::function<int(SQLite::Statement&)>& run) {
    try {
        const std::string text(sql);
        SQLite::Statement& st = prepared(text);
        if (txDepth_ == 0 && !readOnly_[text] && !writesAllowed()) throw writesRefused();
        int result = run(st);
        st.reset();
        return result;
    } catch (const std::exception& e) {
        noteError(sql, e);
        return -1;
    }
}

SQLite::Statement& Db::prepared(const std::string& sql) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        it = prepared_.emplace(sql, std::make_unique<SQLite::Statement>(db_, sql)).first;
        // Whether it can change the file, asked of SQLite once for each statement kept.
        sqlite3_stmt* probe = nullptr;
        readOnly_[sql] = sqlite3_prepare_v2(db_.getHandle(), sql.c_str(), -1, &probe, nullptr) == SQLITE_OK &&
                         probe && sqlite3_stmt_readonly(probe);
        sqlite3_finalize(probe);
    } else {
        // tryReset: after a failed step, reset() would report that old failure again and make this
        // (unrelated) use of the statement fail too.
        it->second->tryReset();
        it->second->clearBindings();
    }
    return *it->second;
}

bool Db::transaction(const std::function<bool()>& body) {
    if (txDepth_ > 0) {
        // Joined: the outer transaction decides. A failure inside still fails the whole.
        ++txDepth_;
        // The depth must fall back even when body throws, or endSpanning would not find 1 and
        // would refuse to finish. A plain false only reaches the outer body, which has to pass it
        // on.
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
            --txDepth_;
            throw;
        }
        --txDepth_;
        return ok;
    }
    if (!beginSpanning()) return false;
    bool ok = false;
    try {
        ok = body();
    } catch (const std::exception& e) {
        noteError("(inside a transaction)", e);
        ok = false;
    }
    return endSpanning(ok);
}

bool Db::beginSpanning() {
    if (txDepth_ > 0) return false;
    if (!writesAllowed()) {
        noteError("BEGIN IMMEDIATE", writesRefused());
        return false;
    }
    try {
        db_.exec("BEGIN IMMEDIATE");
    } catch (const std::exception& e) {
        noteError("BEGIN IMMEDIATE", e);
        return false;
    }
    txDepth_ = 1;
    errorsAtTxStart_ = errors_;
    return true;
}

bool Db::endSpanning(bool ok) {
    if (txDepth_ != 1) return false;
    txDepth_ = 0;
    // A failed statement blocks the commit even if body ignored its -1 and returned true.
    if (ok && errors_ == errorsAtTxStart_) {
        try {
            db_.exec("COMMIT");
            return true;
        } catch (const std::exception& e) {
            noteError("COMMIT", e);
        }
    }
    try {
        // After some errors, such as a full disk, SQLite may already have rolled back by itself,
        // and another ROLLBACK would fail.
        if (!sqlite3_get_autocommit(db_.getHandle())) db_.exec("ROLLBACK");
    } catch (const std::exception& e) {
        noteError("ROLLBACK", e);
    }
    return false;
}

Written Db::written(bool done, int errorsBefore) const {
    Written w;
    w.ok = done && errors_ == errorsBefore;
    if (w.ok) w.failure = StorageFailure::none;
    else if (errors_ != errorsBefore) w.failure = lastStorageFailure();
    if (!w.ok && w.failure == StorageFailure::none) w.failure = StorageFailure::other;
    return w;
}

// Unlike written, this tells a refusal by the rules (done is false, no new error) from a write the
// database failed.
Attempt Db::attempt(bool done, int errorsBefore) const {
    Attempt a;
    if (errors_ != errorsBefore) {
        a.outcome = Attempt::Outcome::notSaved;
        a.failure = lastStorageFailure();
        if (a.failure == StorageFailure::none) a.failure = StorageFailure::other;
    } else {
        a.outcome = done ? Attempt::Outcome::done : Attempt::Outcome::refused;
    }
    return a;
}

// If preparing fails, the constructor throws and the destructor does not run; st_ is null then, so
// nothing is left to finalize.
RawRows::RawRows(Db& db, const char* sql, int64_t slot) : db_(db.raw().getHandle()) {
    if (sqlite3_prepare_v2(db_, sql, -1, &st_, nullptr) != SQLITE_OK) fail();
    sqlite3_bind_int64(st_, 1, slot);
}

RawRows::RawRows(Db& db, const char* sql, std::initializer_list<int64_t> values) : db_(db.raw().getHandle()) {
    if (sqlite3_prepare_v2(db_, sql, -1, &st_, nullptr) != SQLITE_OK) fail();
    int i = 0;
    for (const int64_t v : values) sqlite3_bind_int64(st_, ++i, v);
}

RawRows::~RawRows() { sqlite3_finalize(st_); }

// Do not call again after false: SQLite would run the query from the start.
bool RawRows::next() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail();
    return false;
}

int64_t RawRows::whole(int i) const { return sqlite3_column_int64(st_, i); }
int RawRows::small(int i) const { return sqlite3_column_int(st_, i); }
double RawRows::real(int i) const { return sqlite3_column_double(st_, i); }
bool RawRows::isWhole(int i) const { return sqlite3_column_type(st_, i) == SQLITE_INTEGER; }
bool RawRows::isNull(int i) const { return sqlite3_column_type(st_, i) == SQLITE_NULL; }

std::string RawRows::text(int i) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(st_, i));
    return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(st_, i))) : std::string();
}

void RawRows::fail() { throw SQLite::Exception(db_, sqlite3_errcode(db_)); }

// Sorts whole numbers stored as text, without sign or leading zeros: "9" comes before "10" because
// it is shorter, and equal lengths compare digit by digit.
std::string numericTextOrder(std::string_view column, bool descending) {
    const char* dir = descending ? " DESC" : " ASC";
    std::string col(column);
    return "length(" + col + ")" + dir + ", " + col + dir;
}

}  // namespace versario
