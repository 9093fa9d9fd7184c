// The saves as one file the player can carry to another device or keep: a copy of data.db that
// also holds every cover picture (a table carried_covers of name and JPEG bytes).
//
// A file brought in is a stranger's. It is opened read-only and immutable (no journal or log
// beside it is played back), defensively, its schema untrusted; nothing of its own SQL runs and
// nothing of its schema is kept: a fresh save file is made with the game's schema and only the
// tables and columns the game knows are copied in, row by row, each value of the type the game
// stores. Its covers must be JPEGs that decode, named for an album or a single the file holds.
// Everything is staged inside the documents folder and swapped in as one step (data/folderswap.h),
// so a kill at any moment leaves the old saves or the new ones; the saves replaced are kept aside
// in a folder of their own, and can be brought back the same way.
//
//   exportSaves(db, docs, docs / savesFileName(stamp));
//   ImportResult r = importSaves(docs, chosenFile, stamp, [&] { closeTheSaveFile(); });
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/db.h"
#include "data/storagefailure.h"
#include "platform/picturefile.h"

namespace versario {

// "versario-saves-" + stamp + ".versario" (stamp such as "20261222-2150"; characters other than
// letters, digits, '-' and '_' are dropped).
std::string savesFileName(const std::string& stamp);

// A cover file larger than this is neither carried out nor taken in: the most the screens draw
// from the documents folder (the game's own are 512 x 512).
inline constexpr int64_t kMaxCarriedCoverBytes = kMaxCoverFileBytes;

// Writes the saves of db's file, with every cover of the documents folder, as one file at out
// (through a temporary file beside it, so out is either the whole export or untouched). The covers
// are streamed into the file a piece at a time. db stays as it was.
Written exportSaves(Db& db, const std::filesystem::path& documents, const std::filesystem::path& out);

// Whether file is a saves file the game would take in: the checks of importSaves, without writing.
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

// Checks file and rebuilds its saves and covers in a staging folder, then swaps them in: data.db
// (with its journal files) and every cover move into a folder "saves-before-import-" + stamp
// (with "-2", "-3" ... when taken) in documents, and the new ones take their place. A file larger
// than the free space is refused before anything is written. The check and the staging leave
// data.db alone; beforeSwap (where the game closes its connection to data.db) runs once they are
// done and only when the swap follows.
ImportResult importSaves(const std::filesystem::path& documents, const std::filesystem::path& file,
                         const std::string& stamp, const std::function<void()>& beforeSwap = {});

// A folder of saves kept aside by an import, for the player to bring back or delete.
struct KeptSaves {
    std::string name;     // the folder's name in the documents folder
    int64_t changed = 0;  // when its save file was last written, in seconds since 1970
    int careers = 0;      // careers in its save file, when it can be read
};
// The folders of kept saves in documents, newest first.
std::vector<KeptSaves> listKeptSaves(const std::filesystem::path& documents);
// Brings the kept saves in folder `name` back, as an import does (with the same checks, and the
// saves they replace kept aside in turn under stamp). Once they are in place the folder is gone.
ImportResult restoreKeptSaves(const std::filesystem::path& documents, const std::string& name,
                              const std::string& stamp, const std::function<void()>& beforeSwap = {});
// Deletes a folder of kept saves (only the save file, its journal files and covers in it).
bool deleteKeptSaves(const std::filesystem::path& documents, const std::string& name);

}  // namespace versario
