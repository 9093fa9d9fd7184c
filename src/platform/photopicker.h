// The photo picker as the game has it on the desktop and headless: the photo library is a folder
// of pictures (the player's pictures folder, or the one given with --photos). While the picker is
// open the game draws its chooser over the screen, with a thumbnail of every picture in the
// folder; a picture dropped onto the window, or named by the headless driver's `pick FILE`,
// answers it as well.
//
// A chosen picture is never copied: it is read with bounds (platform/picturefile.h), cut to the
// square in its middle, scaled to kCoverSize and written as a new JPEG under the cover's name, the
// old cover kept byte for byte until the new one is whole on the storage. A file that is not a
// readable picture is refused and nothing is written. Thumbnails are decoded on several threads,
// only for the photos the chooser asks for, a camera's own preview first; in the window the chosen
// picture is saved on a thread too, so that a phone photo never holds a frame, and the answer is
// told on a later frame.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/picturefile.h"
#include "platform/services.h"

namespace versario {

// The side, in pixels, of every cover written.
inline constexpr int kCoverSize = 512;

// Reads source with bounds, cuts the largest centred square out of it, scales it to size x size
// and writes it to dest as a JPEG through io (see writeJpegFile: a failure leaves dest as it was).
// Unreadable: the source is not a picture the game reads; tooLarge: it has too many pixels;
// cannotRead: it could not be read at all; notSaved: the cover could not be written.
PickOutcome saveSquareJpeg(const std::string& source, const std::string& dest, int size, std::string& error,
                           const FileWriter& io = FileWriter::system());

// Whether a file name looks like a picture the chooser offers (by its extension).
bool looksLikePicture(const std::string& fileName);

// The player's pictures folder: XDG_PICTURES_DIR (from the environment or user-dirs.dirs), else
// ~/Pictures; empty when there is no home folder.
std::string standardPicturesFolder();

// Makes thumbnails on several threads (as many as the cores less one, left for the game, up to
// eight), below the game's own thread, the wished ones nearest first. Where a photo keeps its camera's own small preview, that comes first,
// read from the start of the file alone; the photo itself is decoded once every wished photo
// shows something. At most a few finished ones wait to be taken. Where there are no threads (the
// page) one is made each time one is asked for and none is ready.
class ThumbnailMaker {
public:
    explicit ThumbnailMaker(int threads = defaultThreads());
    ~ThumbnailMaker();
    ThumbnailMaker(const ThumbnailMaker&) = delete;
    ThumbnailMaker& operator=(const ThumbnailMaker&) = delete;

    // The cores less one, at least one and at most kMostThreads (none in the page).
    static int defaultThreads();
    static constexpr int kMostThreads = 8;
    int threads() const { return threads_; }

    void want(const std::vector<std::string>& photos, int side);
    bool take(Thumbnail& out);
    void drop();
    void await(double ms);

private:
    void run();
    // Makes the next wished thumbnail; false when there is none or no room for it.
    bool makeOne(std::unique_lock<std::mutex>& lock);
    // The memory the threads' photos take at once (the files read whole and their decodes), at
    // most; a photo that needs more is made alone.
    static constexpr int64_t kMemoryInFlight = int64_t{512} << 20;
    int threads_;
    size_t readyAtMost_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> wishes_;
    int side_ = 0;
    // The photos being decoded now, each with the generation it was wished in: one of an earlier
    // generation is made in vain and wished again.
    std::set<std::pair<std::string, uint64_t>> making_;
    std::set<std::string> previewed_; // the photos whose preview was handed over
    std::deque<Thumbnail> ready_;
    int64_t memoryInFlight_ = 0;
    uint64_t generation_ = 0;  // a drop() makes what is being decoded stale
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

class FolderPicker : public PhotoPicker {
public:
    // folder may be empty: the chooser then shows no pictures and only a dropped file answers it.
    explicit FolderPicker(std::string folder = "");
    ~FolderPicker() override;
    FolderPicker(const FolderPicker&) = delete;
    FolderPicker& operator=(const FolderPicker&) = delete;

    void pick(const std::string& destPath, std::function<void(PickOutcome)> onDone) override;
    bool isOpen() const override { return open_; }
    std::string folder() const override { return folder_; }
    std::vector<std::string> photos() override;
    void wantThumbnails(const std::vector<std::string>& photos, int side) override;
    bool takeThumbnail(Thumbnail& out) override;
    void dropThumbnails() override;
    void awaitThumbnails(double ms) override;
    // Answers the open picker. Saving away from the frames, the picture is saved on a thread of
    // its own and the answer is told by a later tellSaved(); until then the picker stays open,
    // and a second answer or a cancel is refused (false).
    bool answer(const std::string& sourcePath) override;
    bool cancel() override;
    // Tells the answer saved away from the frames once it is done (the window calls it every
    // frame); false while there is none to tell.
    bool tellSaved();
    // Whether an answer is being saved away from the frames.
    bool saving() const { return saving_ != nullptr; }
    // Why the last answer wrote nothing (for the log; the player is told by the game).
    std::string lastError;
    // A desktop window's picker (files are dropped onto the window); a phone's build says not.
    bool desktop = true;
    bool onDesktop() const override { return desktop && !hasSystemChooser(); }
    // How covers are written (tests put a failing storage here).
    FileWriter writer = FileWriter::system();
    // Whether answers are saved on a thread of their own (the window; headless saves at once).
    bool saveAwayFromFrames = false;
    // How many threads make thumbnails (read when the chooser asks for them).
    int thumbnailThreads = ThumbnailMaker::defaultThreads();

private:
    struct Saving {
        std::thread thread;
        std::atomic<bool> done{false};
        PickOutcome outcome = PickOutcome::notSaved;
        std::string error;
    };
    void finish(PickOutcome outcome);
    // Waits for the answer being saved and tells it.
    void tellSavedNow();
    std::unique_ptr<Saving> saving_;
    std::string folder_;
    bool open_ = false;
    std::string dest_;
    std::function<void(PickOutcome)> onDone_;
    std::unique_ptr<ThumbnailMaker> thumbs_;  // made when the chooser first asks
};

}  // namespace versario
