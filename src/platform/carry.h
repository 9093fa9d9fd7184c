// Carrying the saves to another device and back (data/savecarry.h makes and checks the file):
// where the exported file goes and where an imported one comes from is the platform's. The
// desktop writes the export into the documents folder and imports the file the player puts
// there as import.versario; the browser downloads the export and imports a file the player
// picks in its file window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/storagefailure.h"

namespace versario {

struct CarryAnswer {
    enum class Kind {
        Exported,   // where: the file (the desktop's path, the browser's file name)
        Imported,   // where: the folder the replaced saves were kept in
        Refused,    // the file was not a whole saves file: nothing changed
        Failed,     // failure says why; nothing changed
        NoFile,     // where: the path the desktop looks for a file to import at
        Cancelled,  // the browser's file window was closed without a file
    };
    Kind kind = Kind::Failed;
    std::string where;
    StorageFailure failure = StorageFailure::none;
};

// Saves an import replaced, kept aside in a folder of their own, for the player to bring back.
struct KeptSavesEntry {
    std::string name;     // the folder's name (passed back to restoreKept and deleteKept)
    int64_t changed = 0;  // when they were last played, in seconds since 1970
    int careers = 0;
};

// Whether the saves are kept for good where they are: the browser's answer to the page's request
// for persistent storage (asked at the first commit).
enum class StorageKept { ForGood, MayBeCleared, NotAsked };

class SaveCarrier {
public:
    virtual ~SaveCarrier() = default;
    virtual bool inBrowser() const = 0;
    // Whether the saves folder is one the player can open (a desktop's): only then is it named.
    virtual bool folderShown() const = 0;
    // Where the saves live, for the player (the desktop's documents folder).
    virtual std::string savesFolder() const = 0;
    virtual StorageKept storageKept() const = 0;
    virtual void exportSaves(std::function<void(CarryAnswer)> done) = 0;
    // On Imported the saves have been opened again: the caller opens the welcome screen.
    virtual void importSaves(std::function<void(CarryAnswer)> done) = 0;
    // The kept saves, newest first.
    virtual std::vector<KeptSavesEntry> keptSaves() const = 0;
    // Brings kept saves back as an import does (Imported, with the saves they replace kept in turn).
    virtual CarryAnswer restoreKept(const std::string& name) = 0;
    // Deletes kept saves for good; false when they could not be removed.
    virtual bool deleteKept(const std::string& name) = 0;
};

}  // namespace versario
