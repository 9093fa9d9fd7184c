// The saves as one file the player can carry to another device or keep: a copy of data.db that
// also holds every cover picture (a table carried_covers of name and JPEG bytes). A file brought
// back is checked whole before anything is replaced, and the saves it replaces are kept aside.
//
//   exportSaves(db, docs, docs / savesFileName(stamp));
//   ImportResult r = importSaves(docs, chosenFile, stamp);   // no connection to data.db open
#pragma once

#include <filesystem>
#include <string>

#include "data/db.h"
#include "data/storagefailure.h"

namespace versario {

// "versario-saves-" + stamp + ".versario" (stamp such as "20261222-2150"; characters other than
// letters, digits, '-' and '_' are dropped).
std::string savesFileName(const std::string& stamp);

// Writes the saves of db's file, with every cover of the documents folder, as one file at out
// (through a temporary file beside it, so out is either the whole export or untouched). db stays
// as it was.
Written exportSaves(Db& db, const std::filesystem::path& documents, const std::filesystem::path& out);

// Whether file is a whole saves file: SQLite reads it, it passes its integrity check, it holds
// every table of the game in the game's shape, and every cover in it has a cover's name and
// JPEG bytes. Reads only.
bool isWholeSavesFile(const std::filesystem::path& file);

struct ImportResult {
    enum class Status {
        Ok,          // the file's saves and covers are in place; the old ones are in keptAt
        Refused,     // the file is not a whole saves file: nothing was changed
        Unwritable,  // the folder could not take them: the old saves are as they were
    };
    Status status = Status::Refused;
    std::filesystem::path keptAt;  // the folder the replaced saves were moved to (when Ok)
    StorageFailure failure = StorageFailure::none;
};

// Checks file whole, then moves data.db (with its journal files) and every cover into a folder
// "saves-before-import-" + stamp (with "-2", "-3" ... when taken) in documents, and puts the
// file's saves and covers in their place. When a step fails, what was moved is put back. No
// connection to data.db may be open.
ImportResult importSaves(const std::filesystem::path& documents, const std::filesystem::path& file,
                         const std::string& stamp);

}  // namespace versario
