// The game as the window and the headless driver both run it: the documents folder, the shared
// database connection, the device services, the stage, and the start-up sequence.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "data/db.h"
#include "data/savecarry.h"
#include "data/savefile.h"
#include "platform/ads.h"
#include "platform/display.h"
#include "platform/carry.h"
#include "platform/folderlock.h"
#include "platform/services.h"
#include "rules/rng.h"
#include "ui/stage.h"

namespace versario {

class Game {
public:
    Game(const Options& options, ContentArea area, Audio& audio, Alerts& alerts, PhotoPicker& picker,
         bool headless);
    ~Game();

    // The start-up sequence: take the documents folder's lock, open data.db, initialise the
    // advertising service with its event handler, open the welcome screen. Returns false when the
    // game cannot run (message logged): alreadyOpen() tells when another game holds the folder, in
    // which case nothing in it was touched.
    bool start();
    bool alreadyOpen() const { return alreadyOpen_; }
    // The application-exit event: every connection closes.
    void exit();
    // After a run that did not end cleanly the save file opens on its quick check, and its full
    // check runs beside the game (on a thread, or in the page in a later frame) while nothing is
    // written to it. This waits for that verdict, if one is still to come, and acts on it now: a
    // damaged file is told as at the start. The headless driver calls it before every command
    // but `scene`, so that a script sees what a player would once the check is done.
    void settleSaveCheck();

    Stage& stage() { return *stage_; }
    AdService& ads() { return ads_; }
    bool exitRequested() const { return exitRequested_; }
    const std::string& documents() const { return documents_; }
    const std::string& assets() const { return assets_; }

    // The saves as one file: written to out; or brought in from file, which replaces the saves
    // (kept aside) once it is checked whole, and the saves are opened again (Refused, Failed or
    // Imported with the folder the old ones are kept in). Every kept screen is forgotten.
    CarryAnswer exportSavesTo(const std::string& out);
    CarryAnswer importSavesFrom(const std::string& file);
    // Brings back the saves an import kept aside in the folder `name`, as an import does.
    CarryAnswer restoreKept(const std::string& name);
    // Exporting and importing as the platform does it (the stage's services().carrier).
    SaveCarrier& carrier() { return *carrier_; }
    // The dated part of the names the game gives files it keeps aside or writes out.
    static std::string fileStamp();

    // Where the packaged assets and the documents folder are, from the options and the platform.
    static std::string findAssets(const Options& options);
    static std::string findDocuments(const Options& options);
    // The one sentence a second start on a folder says before it quits. English: the language
    // lives in the save file, which a second game must not open.
    static std::string alreadyOpenSentence(const std::string& documents);

private:
    // Runs swap (an import), which closes the save file through the function it is given before
    // it swaps, then opens the save file again, telling what came of it.
    CarryAnswer replaceSaves(const std::function<ImportResult(const std::function<void()>&)>& swap);
    void startServices();
    // The full check beside the game: begun once the first screen is open; the first write waits
    // for it (awaitSaveCheck); its verdict is acted on in a later frame (actOnSaveCheck).
    void beginSaveCheck();
    bool awaitSaveCheck();
    void pollSaveCheck();
    void actOnSaveCheck();
    // The damaged file's question: quit, or keep it aside and start a fresh one.
    void tellDamaged(bool servicesStarted);
    // Closes the connection, and leaves the note of a clean end for the next start.
    void closeCleanly();
    void openWelcome();
    void onReward();

    Options options_;
    std::string documents_;
    std::string assets_;
    std::unique_ptr<FolderLock> lock_;  // held from start() to the end, before and after db_
    std::unique_ptr<Db> db_;
    std::unique_ptr<Rng> rng_;
    AdService ads_;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<SaveCarrier> carrier_;
    std::unique_ptr<FullCheckBeside> fullCheck_;  // while its verdict is still to be acted on
    std::optional<FullCheckBeside::Verdict> verdict_;
    bool exitRequested_ = false;
    bool alreadyOpen_ = false;
    bool headless_;
};

}  // namespace versario
