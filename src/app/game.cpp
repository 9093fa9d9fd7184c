// Start-up sequence and the advertising event handler.
#include "app/game.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/carrier.h"
#include "data/common.h"
#include "data/folderswap.h"
#include "data/savecarry.h"
#include "data/savefile.h"
#include "platform/settings.h"
#include "rules/covers.h"
#include "rules/reward.h"
#include "ui/widgets.h"

namespace versario {

namespace {
bool hasFonts(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::exists(dir + "/fonts/text.otf", ec);
}

// The dated name a damaged save file is moved aside under. The start-up sequence is the one
// place outside the frame loop that reads the wall clock, and only for this name.
std::string damageStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

std::string Game::alreadyOpenSentence(const std::string& documents) {
    return "The game is already open on the save folder " + documents + "; close it before starting it again.";
}

std::string Game::findAssets(const Options& options) {
    if (!options.assets.empty()) return options.assets;
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "assets";
        SDL_free(base);
        if (hasFonts(beside)) return beside;
    }
    return VERSARIO_SOURCE_ASSETS;
}

std::string Game::findDocuments(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (char* pref = SDL_GetPrefPath("Versario", "Versario")) {
        std::string dir(pref);
        SDL_free(pref);
        if (!dir.empty() && dir.back() == '/') dir.pop_back();
        return dir;
    }
    return ".";
}

Game::Game(const Options& options, ContentArea area, Audio& audio, Alerts& alerts, PhotoPicker& picker,
           bool headless)
    : options_(options), headless_(headless) {
    documents_ = findDocuments(options);
    assets_ = findAssets(options);
    rng_ = std::make_unique<Rng>(options.seed.value_or(1));
    Services services;
    services.audio = &audio;
    services.alerts = &alerts;
    services.ads = &ads_;
    services.picker = &picker;
    services.rng = rng_.get();
    services.documents = documents_;
    services.requestExit = [this] { exitRequested_ = true; };
    services.closeDatabase = [this] {
        if (stage_) stage_->services().db = nullptr;
        closeCleanly();
    };
    services.alertsDrawnByStage = headless;
#ifndef __EMSCRIPTEN__
    services.backgroundThreads = !headless;  // the page has no threads
#endif
    carrier_ = makeCarrier(*this);
    services.carrier = carrier_.get();
    stage_ = std::make_unique<Stage>(area, services);
}

std::string Game::fileStamp() { return damageStamp(); }

CarryAnswer Game::exportSavesTo(const std::string& out) {
    CarryAnswer a;
    if (!db_) return a;
    const Written w = exportSaves(*db_, documents_, out);
    a.kind = w ? CarryAnswer::Kind::Exported : CarryAnswer::Kind::Failed;
    a.failure = w.failure;
    a.where = out;
    return a;
}

CarryAnswer Game::importSavesFrom(const std::string& file) {
    return replaceSaves([&](const std::function<void()>& close) { return importSaves(documents_, file, damageStamp(), close); });
}

CarryAnswer Game::restoreKept(const std::string& name) {
    return replaceSaves(
        [&](const std::function<void()>& close) { return restoreKeptSaves(documents_, name, damageStamp(), close); });
}

CarryAnswer Game::replaceSaves(const std::function<ImportResult(const std::function<void()>&)>& swap) {
    CarryAnswer a;
    // The save file is replaced with no connection open to it; a file that is refused, or that
    // cannot be staged, leaves the game's connection and its screens as they were.
    bool closed = false;
    const ImportResult r = swap([&] {
        stage_->services().db = nullptr;
        db_.reset();
        closed = true;
    });
    if (!closed) {
        a.kind = r.status == ImportResult::Status::Refused ? CarryAnswer::Kind::Refused : CarryAnswer::Kind::Failed;
        a.failure = r.failure;
        return a;
    }
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(documents_) / kSwapJournal, ec)) {
        // The swap could be neither finished nor put back: the next start finishes it before the
        // save file is opened, so nothing is played on half of it.
        const Lang lang = stage_->current() ? stage_->current()->lang() : Lang::en;
        const std::string message = kCommon.get(lang, common::kSwapUnfinished);
        std::fprintf(stderr, "save file: %s\n", message.c_str());
        stage_->alerts().show(AlertSpec{kCommon.get(lang, common::kCannotSave), message, {kCommon.get(lang, common::kOk)}},
                              [this](int) { exitRequested_ = true; });
        a.failure = StorageFailure::ioError;
        return a;
    }
    SaveFileResult opened = openSaveFile(documents_);
    if (opened.status != SaveFileStatus::Ok) {
        std::fprintf(stderr, "save file: %s\n", opened.message.c_str());
        stage_->alerts().show(AlertSpec{"CANNOT SAVE", opened.message, {"OK"}}, [this](int) { exitRequested_ = true; });
        a.failure = StorageFailure::readOnly;
        return a;
    }
    db_ = std::move(opened.db);
    stage_->services().db = db_.get();
    stage_->discardAll();
    switch (r.status) {
        case ImportResult::Status::Ok:
            a.kind = CarryAnswer::Kind::Imported;
            a.where = r.keptAt.string();
            break;
        case ImportResult::Status::Refused: a.kind = CarryAnswer::Kind::Refused; break;
        case ImportResult::Status::Unwritable:
            a.kind = CarryAnswer::Kind::Failed;
            a.failure = r.failure;
            break;
    }
    return a;
}

Game::~Game() {
    stage_.reset();
    closeCleanly();
    lock_.reset();  // last: the folder is free once the file is closed
}

void Game::closeCleanly() {
    // Only a file its checks found whole may be taken on the quick check next time: a full check
    // stopped before its verdict is run again.
    const bool whole = !fullCheck_ && (!verdict_ || *verdict_ == FullCheckBeside::Verdict::healthy);
    fullCheck_.reset();
    if (!db_) return;
    db_.reset();
    // The file is closed and whole: the next start may take the quick check while it stays so.
    if (lock_ && whole) lock_->writeNote(cleanEndNote(documents_));
}

bool Game::start() {
    // 0. One game per documents folder: a second one quits before it looks at the save file.
    lock_ = std::make_unique<FolderLock>(documents_);
    if (lock_->status() == FolderLock::Status::inUse) {
        alreadyOpen_ = true;
        std::fprintf(stderr, "versario: %s\n", alreadyOpenSentence(documents_).c_str());
        return false;
    }

    // 1a. An import a kill cut short is finished (or, never begun, thrown away) before anything
    // looks at the save file or the covers; then the temporaries of the game's own writes go.
    if (recoverHalfDoneSwap(documents_) == Recovery::failed) {
        const char* message = "The game cannot write to its save folder, so it cannot keep your progress.";
        std::fprintf(stderr, "save file: %s\n", message);
        stage_->alerts().show(AlertSpec{"CANNOT SAVE", message, {"OK"}}, [this](int) { exitRequested_ = true; });
        return true;
    }
    removeGameTemporaries(documents_);

    // 1. The shared connection to data.db. The full integrity check runs unless the last run
    // ended cleanly and left the file as it is now; the note of that end is emptied at once, so a
    // run that does not end cleanly leaves none. The full check runs beside the game: the first
    // screen does not wait for it, the first write does.
    SaveFileCheck check = SaveFileCheck::fullBeside;
    if (lock_->status() == FolderLock::Status::held) {
        const std::string note = cleanEndNote(documents_);
        if (!note.empty() && lock_->lastNote() == note) check = SaveFileCheck::quick;
        if (!lock_->lastNote().empty()) lock_->writeNote("");
    }
    SaveFileResult opened = openSaveFile(documents_, check);
    if (opened.status == SaveFileStatus::Ok) {
        db_ = std::move(opened.db);
        fullCheck_ = std::move(opened.fullCheck);
    } else if (opened.status == SaveFileStatus::Damaged) {
        std::fprintf(stderr, "save file: %s\n", opened.message.c_str());
        tellDamaged(false);
        return true;
    } else {
        std::fprintf(stderr, "save file: %s\n", opened.message.c_str());
        AlertSpec spec{"CANNOT SAVE", opened.message, {"OK"}};
        stage_->alerts().show(spec, [this](int) { exitRequested_ = true; });
        return true;
    }
    stage_->services().db = db_.get();
    startServices();
    if (fullCheck_) beginSaveCheck();
    return true;
}

// The damaged file is left as it is; once the player agrees it is kept under a dated name and a
// fresh one is made. Declining quits with nothing changed.
void Game::tellDamaged(bool servicesStarted) {
    AlertSpec spec;
    spec.title = "SAVE FILE DAMAGED";
    spec.message = "Your save file is damaged and cannot be read; nothing has been changed. Start a new save "
                   "file? The damaged one is kept beside it under a dated name.";
    spec.buttons = {"QUIT", "NEW SAVE"};
    stage_->alerts().show(spec, [this, servicesStarted](int button) {
        if (button == 0) {
            exitRequested_ = true;
            return;
        }
        // The damaged file is moved with no connection open to it.
        stage_->services().db = nullptr;
        db_.reset();
        SaveFileResult fresh = replaceDamagedSaveFile(documents_, damageStamp());
        if (fresh.status != SaveFileStatus::Ok) {
            std::fprintf(stderr, "save file: %s\n", fresh.message.c_str());
            stage_->alerts().show(AlertSpec{"CANNOT SAVE", fresh.message, {"OK"}},
                                  [this](int) { exitRequested_ = true; });
            return;
        }
        db_ = std::move(fresh.db);
        stage_->services().db = db_.get();
        if (!servicesStarted) {
            startServices();
            return;
        }
        sweepCoverFiles(*db_, documents_);
        stage_->discardAll();
        openWelcome();
    });
}

void Game::beginSaveCheck() {
    db_->holdWritesUntil([this] { return awaitSaveCheck(); });
#ifdef __EMSCRIPTEN__
    // The page has no threads: the check runs in a later frame, once the first screen is drawn.
    stage_->clock().after(100, [this] { settleSaveCheck(); });
#else
    fullCheck_->start();
    pollSaveCheck();
#endif
}

void Game::pollSaveCheck() {
    stage_->clock().after(16, [this] {
        if (!fullCheck_) return;
        if (fullCheck_->verdict() == FullCheckBeside::Verdict::pending) {
            pollSaveCheck();
            return;
        }
        settleSaveCheck();
    });
}

// The write gate of the shared connection: inside a write, so it only learns the verdict; what
// the verdict asks of the screens comes after, outside it.
bool Game::awaitSaveCheck() {
    if (!verdict_) verdict_ = fullCheck_ ? fullCheck_->wait() : FullCheckBeside::Verdict::healthy;
    const bool whole = *verdict_ == FullCheckBeside::Verdict::healthy;
    if (!whole) stage_->clock().after(0, [this] { actOnSaveCheck(); });
    return whole;
}

void Game::settleSaveCheck() {
    if (!fullCheck_ || !db_) return;
    db_->writesAllowed();  // the gate: waits for the verdict
    actOnSaveCheck();
}

void Game::actOnSaveCheck() {
    if (!fullCheck_ || !verdict_) return;
    fullCheck_.reset();
    if (*verdict_ == FullCheckBeside::Verdict::healthy) return;
    // Nothing was written to the file, and nothing will be (the connection refuses every write
    // from now on); the screen stays under the question, readable, until the player answers as
    // at the start.
    if (*verdict_ == FullCheckBeside::Verdict::damaged) {
        std::fprintf(stderr, "save file: the full check found the file damaged\n");
        tellDamaged(true);
        return;
    }
    std::fprintf(stderr, "save file: %s\n", kSaveFileCannotOpenMessage);
    stage_->alerts().show(AlertSpec{"CANNOT SAVE", kSaveFileCannotOpenMessage, {"OK"}},
                          [this](int) { exitRequested_ = true; });
}

void Game::startServices() {
    // 1b. Cover files match the rows: what a kill left behind goes before any screen shows it.
    // (With the full check still to come, the quick one has read every page of the tables the
    // sweep looks its ids up in.)
    sweepCoverFiles(*db_, documents_);

    // 2. The advertising service and its event handler.
    AdSettings settings = readAdSettings(documents_ + "/settings.ini");
    settings.loadDelayMs = headless_ ? 0 : 1500;
    AdListener listener;
    listener.onInitialised = [this] {
        ads_.load(AdUnit::Interstitial);
        ads_.load(AdUnit::Rewarded);
    };
    // So at most one of each is loaded at a time: a closed one is followed by the next.
    listener.onClosed = [this](AdUnit unit) { ads_.load(unit); };
    listener.onReward = [this](AdUnit) { onReward(); };
    ads_.setClock([this] { return stage_->clock().now(); });
    ads_.initialise(settings, listener, [this](double ms, std::function<void()> fn) {
        stage_->clock().after(ms, std::move(fn));
    });
    if (headless_) ads_.setAvailable(options_.adsReady);

    // 3. The welcome screen.
    openWelcome();
}

void Game::openWelcome() { stage_->open("welcomeScreen"); }

void Game::onReward() {
    if (!db_) return;
    if (!grantReward(*db_, stage_->rewardType, stage_->rewardAmount)) {
        // The reward could not be written: the player is told, and the screen stays as it was.
        showNotSaved(*stage_, stage_->current() ? stage_->current()->lang() : Lang::en);
        return;
    }
    // The activities screen is built anew so that it shows the new cash and energy.
    if (stage_->current() && stage_->current()->name() == "actions") {
        stage_->discard("actions");
        stage_->open("actions");
    }
}

void Game::exit() { stage_->appExit(); }

}  // namespace versario
