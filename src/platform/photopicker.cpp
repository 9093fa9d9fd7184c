// The folder photo picker and the square cover it writes.
#include "platform/photopicker.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace versario {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

PickOutcome outcomeOf(PictureFault fault) {
    switch (fault) {
    case PictureFault::none: return PickOutcome::saved;
    case PictureFault::notAPicture: return PickOutcome::unreadable;
    case PictureFault::tooLarge: return PickOutcome::tooLarge;
    case PictureFault::cannotRead: return PickOutcome::cannotRead;
    }
    return PickOutcome::unreadable;
}

}  // namespace

// Reads and crops, encodes, then writes; the first step that fails ends it, and dest is not
// touched before the last one. On failure, error carries the path concerned: the source for
// reading and encoding, dest for writing.
PickOutcome saveSquareJpeg(const std::string& source, const std::string& dest, int size, std::string& error,
                           const FileWriter& io) {
    RgbImage square;
    if (const PictureFault f = loadSquare(source, size, square, error); f != PictureFault::none) {
        error += " (" + source + ")";
        return outcomeOf(f);
    }
    std::string jpeg;
    if (!encodeJpeg(square, 90, jpeg)) {
        error = "the picture cannot be encoded: " + source;
        return PickOutcome::notSaved;
    }
    if (!writeJpegFile(dest, jpeg, io, error)) {
        error += " (" + dest + ")";
        return PickOutcome::notSaved;
    }
    return PickOutcome::saved;
}

bool looksLikePicture(const std::string& fileName) {
    // Judges the name alone: "Cover.JPG" passes as ".jpg" whatever it contains. The content is
    // checked only when loadSquare opens the file.
    const std::string ext = lower(fs::path(fileName).extension().string());
    for (const char* e : {".jpg", ".jpeg", ".png", ".bmp", ".gif", ".webp"})
        if (ext == e) return true;
    return false;
}

// Tries the environment variable, then user-dirs.dirs, then "Pictures" under the home folder.
// Without HOME and the variable it returns an empty string, for which photos() lists nothing.
std::string standardPicturesFolder() {
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) return env;
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    // user-dirs.dirs holds lines like XDG_PICTURES_DIR="$HOME/Bilder".
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dirs = (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (const size_t q = value.find('"'); q != std::string::npos) value.resize(q);
        // Only a leading $HOME is replaced, and 5 is its length: with HOME=/home/u, "$HOME/Bilder"
        // becomes "/home/u/Bilder".
        if (value.rfind("$HOME", 0) == 0) value = std::string(home) + value.substr(5);
        if (!value.empty()) return value;
    }
    return (fs::path(home) / "Pictures").string();
}

FolderPicker::FolderPicker(std::string folder) : folder_(std::move(folder)) {}

FolderPicker::~FolderPicker() {
    // The thread writes into *saving_, so it must end before that is destroyed. The caller's
    // onDone is not called here.
    if (saving_ && saving_->thread.joinable()) saving_->thread.join();
}

void FolderPicker::pick(const std::string& destPath, std::function<void(PickOutcome)> onDone) {
    // A second request while one is open cancels the first, so each caller hears once; one whose
    // answer is being saved hears that answer.
    if (saving_) tellSavedNow();
    // Runs before the new destination and callback are stored; otherwise the old caller would
    // never hear, and the new one would be told of a cancellation.
    if (open_) finish(PickOutcome::cancelled);
    open_ = true;
    dest_ = destPath;
    onDone_ = std::move(onDone);
}

std::vector<std::string> FolderPicker::photos() {
    std::vector<std::string> out;
    if (folder_.empty()) return out;
    std::error_code ec;
    // The error_code forms keep an unreadable or vanished folder from throwing: the loop ends and
    // what was found so far is returned.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (it->is_regular_file(fec) && looksLikePicture(it->path().filename().string()))
            out.push_back(it->path().string());
    }
    // Directory order is unspecified, so sorting gives the same list each time.
    std::sort(out.begin(), out.end());
    return out;
}

void FolderPicker::wantThumbnails(const std::vector<std::string>& photos, int side) {
    if (!thumbs_) {
        // No maker is created just to want nothing, but an existing one does get the empty list,
        // which clears its wishes.
        if (photos.empty()) return;
        thumbs_ = std::make_unique<ThumbnailMaker>();
    }
    thumbs_->want(photos, side);
}

bool FolderPicker::takeThumbnail(Thumbnail& out) { return thumbs_ && thumbs_->take(out); }

void FolderPicker::dropThumbnails() {
    if (thumbs_) thumbs_->drop();
}

void FolderPicker::awaitThumbnails(double ms) {
    if (thumbs_) thumbs_->await(ms);
}

bool FolderPicker::answer(const std::string& sourcePath) {
    // One answer per pick: refused when nothing is open or while an earlier answer is still being
    // saved.
    if (!open_ || saving_) return false;
    lastError.clear();
#ifndef __EMSCRIPTEN__
    if (saveAwayFromFrames) {
        saving_ = std::make_unique<Saving>();
        Saving* s = saving_.get();
        // The thread gets its own copies of the paths and the writer, and touches the picker only
        // through s, which stays alive until tellSavedNow or the destructor has joined it. The
        // release store of done comes last, so whoever sees it also sees outcome and error. True
        // here means the saving has begun; the outcome comes through tellSaved.
        s->thread = std::thread([s, sourcePath, dest = dest_, io = writer] {
            s->outcome = saveSquareJpeg(sourcePath, dest, kCoverSize, s->error, io);
            s->done.store(true, std::memory_order_release);
        });
        return true;
    }
#endif
    finish(saveSquareJpeg(sourcePath, dest_, kCoverSize, lastError, writer));
    return true;
}

bool FolderPicker::cancel() {
    // The picture being saved may already stand as the cover: its answer is told instead.
    if (!open_ || saving_) return false;
    finish(PickOutcome::cancelled);
    return true;
}

bool FolderPicker::tellSaved() {
    // Never waits, so it can be polled: false while the thread is still working or when nothing is
    // being saved.
    if (!saving_ || !saving_->done.load(std::memory_order_acquire)) return false;
    tellSavedNow();
    return true;
}

void FolderPicker::tellSavedNow() {
    // Returns at once when called from tellSaved, but from pick() it may block until the file is
    // written.
    if (saving_->thread.joinable()) saving_->thread.join();
    // Taken out of saving_ before the callback runs, so that the callback can open a new pick and
    // answer it.
    const std::unique_ptr<Saving> s = std::move(saving_);
    lastError = s->error;
    finish(s->outcome);
}

void FolderPicker::finish(PickOutcome outcome) {
    open_ = false;
    if (onDone_) {
        // State is reset and the callback moved out before the call: a callback that calls pick()
        // stores a new onDone_, which clearing afterwards would wipe.
        auto fn = std::move(onDone_);
        onDone_ = nullptr;
        fn(outcome);
    }
}

// ---------------------------------------------------------------------------------------------

ThumbnailMaker::~ThumbnailMaker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep. The join then waits for a picture still being made.
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ThumbnailMaker::want(const std::vector<std::string>& photos, int side) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (side != side_) {
            // Another size: what was made for the old one is of no use.
            ready_.clear();
            // A picture being made right now still has the old size; the changed number makes
            // makeOne throw it away when it is done.
            ++generation_;
            side_ = side;
        }
        // The new list replaces the old wishes instead of adding to them, so photos no longer
        // asked for are not made.
        wishes_.clear();
        for (const std::string& p : photos) {
            if (p == making_) continue;
            if (std::any_of(ready_.begin(), ready_.end(), [&](const Thumbnail& t) { return t.photo == p; })) continue;
            wishes_.push_back(p);
        }
#ifndef __EMSCRIPTEN__
        // Started once, at the first real wish. The new thread waits for the mutex held here
        // before it looks at the wishes.
        if (!thread_.joinable() && !wishes_.empty()) thread_ = std::thread([this] { run(); });
#endif
    }
    changed_.notify_all();
}

bool ThumbnailMaker::take(Thumbnail& out) {
    std::unique_lock<std::mutex> lock(mutex_);
#ifdef __EMSCRIPTEN__
    // No threads in the page: one is made here, at most one a frame.
    if (ready_.empty()) makeOne(lock);
#endif
    if (ready_.empty()) return false;
    out = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    // Taking one makes room in ready_, which a worker stopped at kReadyAtMost is waiting for.
    changed_.notify_all();
    return true;
}

void ThumbnailMaker::drop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wishes_.clear();
        ready_.clear();
        // Keeps the picture in the making from turning up in ready_ after the drop.
        ++generation_;
    }
    changed_.notify_all();
}

void ThumbnailMaker::await(double ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [this] {
        // Also ends when there is nothing left to make, so the caller does not sit out the full
        // time for a picture that will not come.
        return !ready_.empty() || (wishes_.empty() && making_.empty());
    });
}

// Call with the lock held; it is held again on return, but released while the picture is loaded so
// that want() and take() do not wait for it. Size and generation are copied beforehand because
// either may change in that time.
bool ThumbnailMaker::makeOne(std::unique_lock<std::mutex>& lock) {
    if (wishes_.empty() || ready_.size() >= kReadyAtMost) return false;
    const std::string photo = std::move(wishes_.front());
    wishes_.pop_front();
    const int side = side_;
    const uint64_t generation = generation_;
    making_ = photo;
    lock.unlock();
    RgbImage image;
    std::string why;
    const bool ok = loadSquare(photo, side, image, why) == PictureFault::none;
    lock.lock();
    making_.clear();
    // A photo that cannot be loaded is still handed out, with side 0, so the receiver learns that
    // it failed.
    if (generation == generation_) ready_.push_back(Thumbnail{photo, ok ? side : 0, std::move(image.pixels)});
    return true;
}

void ThumbnailMaker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        if (!makeOne(lock)) {
            // The same condition under which makeOne has work, plus stop_; if the two differed,
            // the loop could spin or sleep with work waiting.
            changed_.wait(lock, [this] { return stop_ || (!wishes_.empty() && ready_.size() < kReadyAtMost); });
            continue;
        }
        changed_.notify_all();
    }
}

}  // namespace versario
