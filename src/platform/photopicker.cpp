// The folder photo picker and the square cover it writes.
#include "platform/photopicker.h"

#include <sys/resource.h>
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

// The cast keeps bytes above 127, as in UTF-8 names, from reaching tolower as negative values,
// which is undefined.
std::string lower(std::string s) {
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

// The source is loaded and encoded in memory first, and dest is only passed on in the last step,
// so a picture that fails earlier leaves it alone. A failure puts its reason and the path
// concerned in error.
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

// Goes by the name alone, in any case: "IMG.JPG" passes, "notes.txt" does not. Whether the content
// is a picture shows only when it is loaded.
bool looksLikePicture(const std::string& fileName) {
    const std::string ext = lower(fs::path(fileName).extension().string());
    for (const char* e : {".jpg", ".jpeg", ".png", ".bmp", ".gif", ".webp"})
        if (ext == e) return true;
    return false;
}

// Tries the environment variable, then the user-dirs file, then Pictures under HOME. Without HOME
// the last two have no base, so the result is empty.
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
        // With HOME as /home/ann, "$HOME/Bilder" loses its first five characters and becomes
        // "/home/ann/Bilder".
        if (value.rfind("$HOME", 0) == 0) value = std::string(home) + value.substr(5);
        if (!value.empty()) return value;
    }
    return (fs::path(home) / "Pictures").string();
}

FolderPicker::FolderPicker(std::string folder) : folder_(std::move(folder)) {}

// The saving thread writes into the Saving object, so it must end before that object goes. The
// waiting callback is not called.
FolderPicker::~FolderPicker() {
    if (saving_ && saving_->thread.joinable()) saving_->thread.join();
}

void FolderPicker::pick(const std::string& destPath, std::function<void(PickOutcome)> onDone) {
    // A second request while one is open cancels the first, so each caller hears once; one whose
    // answer is being saved hears that answer.
    if (saving_) tellSavedNow();
    if (open_) finish(PickOutcome::cancelled);
    open_ = true;
    dest_ = destPath;
    onDone_ = std::move(onDone);
}

// Sorted by path, since a directory gives its entries in no set order. A folder that cannot be
// read gives an empty list, and an error midway keeps what was found so far.
std::vector<std::string> FolderPicker::photos() {
    std::vector<std::string> out;
    if (folder_.empty()) return out;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (it->is_regular_file(fec) && looksLikePicture(it->path().filename().string()))
            out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The maker is built at the first non-empty list, and built anew when thumbnailThreads has changed
// since.
void FolderPicker::wantThumbnails(const std::vector<std::string>& photos, int side) {
    if (!thumbs_ || thumbs_->threads() != thumbnailThreads) {
        if (photos.empty()) return;
        thumbs_ = std::make_unique<ThumbnailMaker>(thumbnailThreads);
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

// True means the choice was taken, not that the cover was saved: the outcome goes to the callback.
// With saveAwayFromFrames the picker stays open until tellSaved is called after the thread is
// done.
bool FolderPicker::answer(const std::string& sourcePath) {
    if (!open_ || saving_) return false;
    lastError.clear();
#ifndef __EMSCRIPTEN__
    if (saveAwayFromFrames) {
        saving_ = std::make_unique<Saving>();
        Saving* s = saving_.get();
        // The thread works on copies and on its own Saving object, so it shares none of the
        // picker's members. The error reaches lastError only after the join.
        s->thread = std::thread([s, sourcePath, dest = dest_, io = writer] {
            s->outcome = saveSquareJpeg(sourcePath, dest, kCoverSize, s->error, io);
            // Pairs with the acquire in tellSaved: whoever sees done set also sees outcome and
            // error complete.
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
    if (!saving_ || !saving_->done.load(std::memory_order_acquire)) return false;
    tellSavedNow();
    return true;
}

void FolderPicker::tellSavedNow() {
    if (saving_->thread.joinable()) saving_->thread.join();
    // Moving it out empties saving_ before finish runs the callback, which may then call pick or
    // answer again.
    const std::unique_ptr<Saving> s = std::move(saving_);
    lastError = s->error;
    finish(s->outcome);
}

void FolderPicker::finish(PickOutcome outcome) {
    open_ = false;
    if (onDone_) {
        // The callback is taken out and open_ cleared before the call, so a pick made inside it is
        // not overwritten afterwards.
        auto fn = std::move(onDone_);
        onDone_ = nullptr;
        fn(outcome);
    }
}

// ---------------------------------------------------------------------------------------------

int ThumbnailMaker::defaultThreads() {
#ifdef __EMSCRIPTEN__
    // With no workers, take makes the thumbnails itself.
    return 0;
#else
    // More than the tiles of the first rows would only crowd the cores and the memory.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kMostThreads);
#endif
}

// Finished and half-made thumbnails together stay within readyAtMost_: 3 threads give 6, while 1
// or none gives 4. The threads start only with the first wish.
ThumbnailMaker::ThumbnailMaker(int threads)
    : threads_(threads), readyAtMost_(std::max<size_t>(4, 2 * static_cast<size_t>(std::max(threads, 0)))) {}

ThumbnailMaker::~ThumbnailMaker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so a worker about to wait cannot miss it. A worker busy with a
        // photo finishes that one first.
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
}

// The new list replaces the old wishes, in order of nearness. Photos being made or waiting in
// ready_ are left out; one already taken is made again if listed, which is how a preview gets
// followed by the full decoding.
void ThumbnailMaker::want(const std::vector<std::string>& photos, int side) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (side != side_) {
            // Another size: what was made for the old one is of no use.
            ready_.clear();
            previewed_.clear();
            ++generation_;
            side_ = side;
        }
        wishes_.clear();
        for (const std::string& p : photos) {
            // The generation is part of the key, so a photo still being made at an old size is
            // wished again at the new one.
            if (making_.count({p, generation_})) continue;
            if (std::any_of(ready_.begin(), ready_.end(), [&](const Thumbnail& t) { return t.photo == p; })) continue;
            wishes_.push_back(p);
        }
#ifndef __EMSCRIPTEN__
        if (workers_.empty() && !wishes_.empty())
            for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { run(); });
#endif
    }
    changed_.notify_all();
}

bool ThumbnailMaker::take(Thumbnail& out) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Without threads (the page): one is made here, at most one each time.
    if (workers_.empty() && ready_.empty()) makeOne(lock);
    if (ready_.empty()) return false;
    out = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    // Taking one frees a place under readyAtMost_, which a worker may be waiting for.
    changed_.notify_all();
    return true;
}

void ThumbnailMaker::drop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wishes_.clear();
        ready_.clear();
        previewed_.clear();
        // Thumbnails still in the making carry the old number and are thrown away when they
        // finish.
        ++generation_;
    }
    changed_.notify_all();
}

void ThumbnailMaker::await(double ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [this] {
        return !ready_.empty() || (wishes_.empty() && making_.empty());
    });
}

// Called with the lock held and returns with it held, but lets go of it while reading and
// decoding, so the members may change in between. False means there was no wish or no room.
bool ThumbnailMaker::makeOne(std::unique_lock<std::mutex>& lock) {
    if (wishes_.empty() || ready_.size() + making_.size() >= readyAtMost_) return false;
    // The nearest photo that shows nothing yet, else the nearest shown by its preview.
    auto next = std::find_if(wishes_.begin(), wishes_.end(), [&](const std::string& p) { return !previewed_.count(p); });
    if (next == wishes_.end()) next = wishes_.begin();
    const std::string photo = std::move(*next);
    wishes_.erase(next);
    const bool first = !previewed_.count(photo);
    const int side = side_;
    const uint64_t generation = generation_;
    // Entered before the lock is released, so that want does not queue the same photo for a second
    // worker.
    making_.insert({photo, generation});
    lock.unlock();
    RgbImage image;
    bool ok = false, preview = false;
    std::string head, why;
    readPictureFile(photo, head, why, {.maxBytes = kPictureHeadBytes, .head = true});
    if (first && previewSquare(head, side, image) == PictureFault::none) {
        ok = preview = true;
    } else {
        // The file read whole and decoded: wait while the others hold their share of the memory
        // (one photo that needs more than the share is made alone).
        std::error_code ec;
        const auto size = std::filesystem::file_size(photo, ec);
        const int64_t decoding = decodeMemory(head);
        // A negative estimate counts as the whole share, so such a photo waits until nothing else
        // is being decoded.
        const int64_t bytes = decoding < 0 ? kMemoryInFlight
                                           : std::min<int64_t>(ec ? 0 : static_cast<int64_t>(size), kMaxPictureFileBytes) +
                                                 decoding;
        lock.lock();
        changed_.wait(lock, [&] { return stop_ || memoryInFlight_ == 0 || memoryInFlight_ + bytes <= kMemoryInFlight; });
        memoryInFlight_ += bytes;
        lock.unlock();
        ok = loadSquare(photo, side, image, why) == PictureFault::none;
        lock.lock();
        memoryInFlight_ -= bytes;
        lock.unlock();
        changed_.notify_all();
    }
    lock.lock();
    making_.erase({photo, generation});
    // A drop or a change of size during the work has raised generation_, and the result is
    // discarded.
    if (generation == generation_) {
        // A photo that could not be made is still handed over, with width 0, so the taker hears of
        // it.
        const int made = ok ? image.width : 0;
        ready_.push_back(Thumbnail{photo, made, std::move(image.pixels), preview});
        if (preview) previewed_.insert(photo);
    }
    return true;
}

void ThumbnailMaker::run() {
#ifdef __linux__
    // Below the game's own thread: a frame to draw comes before a thumbnail to decode.
    setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        if (!makeOne(lock)) {
            // The condition repeats the limits makeOne checks, so a worker wakes for good only
            // when there is something it may do.
            changed_.wait(lock, [this] {
                return stop_ || (!wishes_.empty() && ready_.size() + making_.size() < readyAtMost_);
            });
            continue;
        }
        // Wakes await, which looks for a finished thumbnail.
        changed_.notify_all();
    }
}

}  // namespace versario
