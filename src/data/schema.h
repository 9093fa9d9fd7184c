// The tables of data.db, their columns in file order, and the column additions that bring an older
// file up to date. createSchema runs every time the welcome screen loads; on a current file it
// changes nothing.
#pragma once

#include <span>
#include <string_view>

namespace versario {

class Db;

// One column as it is declared: name and declared type ("INT", "INTEGER PRIMARY KEY" or "").
struct ColumnDef {
    std::string_view name;
    std::string_view type;
};

// A table with every column it ends up with, in file order; the first createdColumns of them come
// from the table's creation, the rest were added later by migrations.
struct TableDef {
    std::string_view name;
    std::span<const ColumnDef> columns;
    size_t createdColumns;
};

// The seventeen tables, in the order they are created.
std::span<const TableDef> schemaTables();
// The table called name, or nullptr.
const TableDef* findTable(std::string_view name);

// Creates every missing table, then adds every missing migration column (checked through
// PRAGMA table_info, so a current file sees no failing statement) and runs each addition's
// backfill, all in one transaction. Returns whether it committed; on false the file is as before
// and db.lastErrorWasStorage() tells a full disk or an unwritable file from other failures.
bool createSchema(Db& db);

}  // namespace versario

namespace versario {

// Whether the tables a file already has look like the game's: each one's columns start with the
// columns it was created with, in order, and any further ones are the later additions in their
// order (a newer file may have more at the end). Tables the file lacks are fine: createSchema makes
// them. Reads only, so a file that fails is left exactly as it is.
bool schemaShapeMatches(Db& db);

// Whether createSchema would change nothing: every table with every column, every index of the
// game's and none of the ones it drops, no single left on an album that is gone. Reads only.
bool schemaIsCurrent(Db& db);

// Whether each of the game's indexes the file has is declared as the game declares it. An index
// declared otherwise (a schema edited by hand, or damaged) no longer holds what the game's
// statements expect of it. Reads only.
bool indexesAreTheGames(Db& db);

}  // namespace versario
