// Carrying the saves to another device and back (data/savecarry.h makes and checks the file):
// where the exported file goes and where an imported one comes from is the platform's. The
// desktop writes the export into the documents folder and imports the file the player puts
// there as import.versario; the browser downloads the export and imports a file the player
// picks in its file window.
#pragma once

#include <functional>
#include <string>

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

// Whether the saves are kept for good where they are: the browser's answer to the page's request
// for persistent storage (asked at the first commit).
enum class StorageKept { ForGood, MayBeCleared, NotAsked };

class SaveCarrier {
public:
    virtual ~SaveCarrier() = default;
    virtual bool inBrowser() const = 0;
    // Where the saves live, for the player (the desktop's documents folder).
    virtual std::string savesFolder() const = 0;
    virtual StorageKept storageKept() const = 0;
    virtual void exportSaves(std::function<void(CarryAnswer)> done) = 0;
    // On Imported the saves have been opened again: the caller opens the welcome screen.
    virtual void importSaves(std::function<void(CarryAnswer)> done) = 0;
};

}  // namespace versario
