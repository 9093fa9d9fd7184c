// Carrying the saves on the desktop and in the browser (see carrier.h).
#include "app/carrier.h"

#include <filesystem>
#include <system_error>

#include "app/game.h"
#include "data/savecarry.h"
#include "platform/web.h"

namespace versario {

namespace {

namespace fs = std::filesystem;

#ifndef __EMSCRIPTEN__
// The name of the file the desktop imports from, in the documents folder.
constexpr const char* kImportName = "import.versario";
#endif

// Export, import and restore go through Game, which holds the database connection and swaps the
// file under it; listing and deleting kept saves work straight on the documents folder. Desktop
// calls answer before they return, while a browser import spans frames: importSaves() stores the
// callback and poll() calls it later.
class Carrier : public SaveCarrier {
public:
    // Game's constructor calls makeCarrier() before its stage exists, so only the reference may be
    // kept here; nothing may be called on the game yet.
    explicit Carrier(Game& game) : game_(game) {}

    bool inBrowser() const override {
#ifdef __EMSCRIPTEN__
        return true;
#else
        return false;
#endif
    }
    bool folderShown() const override {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__) || defined(__IPHONEOS__)
        return false;  // the page's storage, or an app's own folder on a phone
#else
        return true;
#endif
    }
    std::string savesFolder() const override { return game_.documents(); }

    StorageKept storageKept() const override {
#ifdef __EMSCRIPTEN__
        switch (webStorageKept()) {
            case 1: return StorageKept::ForGood;
            case 0: return StorageKept::MayBeCleared;
            default: return StorageKept::NotAsked;
        }
#else
        return StorageKept::NotAsked;
#endif
    }

    void exportSaves(std::function<void(CarryAnswer)> done) override {
        const std::string name = savesFileName(Game::fileStamp());
#ifdef __EMSCRIPTEN__
        // Written in the page's memory, outside the saves, and handed to the browser's downloads.
        const std::string out = "/tmp/" + name;
        CarryAnswer a = game_.exportSavesTo(out);
        if (a.kind == CarryAnswer::Kind::Exported) {
            webOfferDownload(out, name);
            // The answer names the download alone, since the /tmp path exists only inside the
            // page.
            a.where = name;
        }
        // Removed whether or not the export worked, but only after the download was offered from
        // it. An error here is dropped and leaves the answer as it is.
        std::error_code ec;
        fs::remove(out, ec);
        done(a);
#else
        done(game_.exportSavesTo((fs::path(game_.documents()) / name).string()));
#endif
    }

    void importSaves(std::function<void(CarryAnswer)> done) override {
#ifdef __EMSCRIPTEN__
        pending_ = std::move(done);
        webChooseSavesFile();
#else
        const fs::path file = fs::path(game_.documents()) / kImportName;
        std::error_code ec;
        // With the error code given, a path that cannot be checked also counts as absent and ends
        // in NoFile instead of an exception.
        if (!fs::exists(file, ec)) {
            CarryAnswer a;
            a.kind = CarryAnswer::Kind::NoFile;
            a.where = file.string();
            done(a);
            return;
        }
        done(game_.importSavesFrom(file.string()));
#endif
    }

    std::vector<KeptSavesEntry> keptSaves() const override {
        std::vector<KeptSavesEntry> out;
        for (const KeptSaves& k : listKeptSaves(game_.documents())) out.push_back({k.name, k.changed, k.careers});
        return out;
    }

    CarryAnswer restoreKept(const std::string& name) override {
        CarryAnswer a = game_.restoreKept(name);
#ifdef __EMSCRIPTEN__
        // A refused or failed restore asks for no persist.
        if (a.kind == CarryAnswer::Kind::Imported) webPersist();
#endif
        return a;
    }

    bool deleteKept(const std::string& name) override {
        const bool gone = deleteKeptSaves(game_.documents(), name);
#ifdef __EMSCRIPTEN__
        webPersist();
#endif
        return gone;
    }

#ifdef __EMSCRIPTEN__
    void poll() {
        const std::string picked = webTakeSavesFile();
        // An empty result means the file window has not answered yet, so the callback keeps
        // waiting.
        if (picked.empty() || !pending_) return;
        // Emptied before the call, so that a callback which starts another import can store its
        // own without it being wiped afterwards.
        auto done = std::move(pending_);
        pending_ = nullptr;
        CarryAnswer a;
        if (picked == "cancel") {
            a.kind = CarryAnswer::Kind::Cancelled;
        } else {
            a = game_.importSavesFrom(picked);
            std::error_code ec;
            fs::remove(picked, ec);
            // The new saves (and the old ones kept aside) reach the browser's storage.
            if (a.kind == CarryAnswer::Kind::Imported) webPersist();
        }
        done(a);
    }

private:
    std::function<void(CarryAnswer)> pending_;
#endif

private:
    // Not owned: the game owns this carrier and so outlives it.
    Game& game_;
};

}  // namespace

std::unique_ptr<SaveCarrier> makeCarrier(Game& game) { return std::make_unique<Carrier>(game); }

#ifdef __EMSCRIPTEN__
// The cast is unchecked, so the carrier must be one that makeCarrier() returned.
void pollCarrier(SaveCarrier& carrier) { static_cast<Carrier&>(carrier).poll(); }
#endif

}  // namespace versario
