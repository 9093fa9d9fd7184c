// What the game needs from the device, behind small interfaces. Each has an SDL2 form for the
// window and a scripted form for the headless driver and the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace versario {

// Short sounds and loops on numbered channels (files under audio/).
class Audio {
public:
    virtual ~Audio() = default;
    // Plays audio/<name>.ogg (Ogg Vorbis) on channel (or any free channel when channel < 0).
    virtual void play(const std::string& name, int channel = -1, bool loop = false) = 0;
    virtual void stop(int channel) = 0;
};

// Native alert dialog with a title, a message and buttons. The callback gets the pressed
// button's index; it always runs from the event loop, never inside show().
struct AlertSpec {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};
class Alerts {
public:
    virtual ~Alerts() = default;
    virtual void show(AlertSpec spec, std::function<void(int)> onButton) = 0;
    virtual bool isOpen() const = 0;
    virtual const AlertSpec* current() const = 0;
    // Scripted answer (headless): presses the named button. False when no such button/alert.
    virtual bool press(const std::string& button) = 0;
};

// How a photo picker ended: the picture was written; the player cancelled; the chosen file is not
// a picture the game reads (nothing written); it could not be written (the cover before stays);
// the picture has more pixels than the game opens; or the file could not be read at all (no
// permission, a failing storage).
enum class PickOutcome { saved, cancelled, unreadable, notSaved, tooLarge, cannotRead };

// A thumbnail for the chooser: side x side pixels (RGB, three bytes each), or side 0 when the
// photo cannot be shown. A preview is the camera's own small picture of the photo, shown until
// the photo itself is decoded.
struct Thumbnail {
    std::string photo;
    int side = 0;
    std::vector<uint8_t> rgb;
    bool preview = false;
};

// The photo picker saves a picture from the photo library under a file name in the documents
// folder; onDone hears how it ended, once. While it is open the game may draw a chooser of the
// library's pictures (photos(), with thumbnails made away from the frames), and a chosen one answers it.
class PhotoPicker {
public:
    virtual ~PhotoPicker() = default;
    virtual void pick(const std::string& destPath, std::function<void(PickOutcome)> onDone) = 0;
    virtual bool isOpen() const = 0;
    // The library's folder ("" when there is none) and its pictures, in name order.
    virtual std::string folder() const { return {}; }
    virtual std::vector<std::string> photos() { return {}; }
    // Thumbnails, decoded away from the frames: wantThumbnails() names the photos the chooser
    // shows now, nearest first, at side pixels (replacing the wishes not yet started); a photo
    // whose preview was handed over is wished again for itself;
    // takeThumbnail() hands over one finished since, false when none is ready; dropThumbnails()
    // forgets every wish and every result not taken.
    virtual void wantThumbnails(const std::vector<std::string>& /*photos*/, int /*side*/) {}
    virtual bool takeThumbnail(Thumbnail& /*out*/) { return false; }
    virtual void dropThumbnails() {}
    // Waits up to ms of real time while wished thumbnails are still being made and none is ready
    // (the headless driver's wait); at once when there is nothing to wait for.
    virtual void awaitThumbnails(double /*ms*/) {}
    // Answers the open picker with the picture at sourcePath, or cancels it. False when none is open.
    virtual bool answer(const std::string& sourcePath) = 0;
    virtual bool cancel() = 0;
    // Opens the system's own file chooser over the game's, where the platform has one (the
    // browser's); false where it has none or no picker is open.
    virtual bool browse() { return false; }
    // Whether browse() has a system file chooser to open: the game's chooser then offers it in
    // place of a folder of pictures.
    virtual bool hasSystemChooser() const { return false; }
    // Whether the picker runs in a desktop window: a picture file can be dropped onto it, and its
    // folder is one of the player's own that may be named. On a phone and in the page neither is
    // so, and the chooser shows no path.
    virtual bool onDesktop() const { return false; }
};

}  // namespace versario
