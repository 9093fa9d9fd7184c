// What the game needs from the device, behind small interfaces. Each has an SDL2 form for the
// window and a scripted form for the headless driver and the tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace versario {

// Short sounds and loops on numbered channels (files under audio/).
class Audio {
public:
    virtual ~Audio() = default;
    // Plays audio/<name>.wav on channel (or any free channel when channel < 0).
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

// The photo picker saves a picture from the photo library under a file name in the documents
// folder; onDone(true) once the file is written, onDone(false) when cancelled or unreadable.
class PhotoPicker {
public:
    virtual ~PhotoPicker() = default;
    virtual void pick(const std::string& destPath, std::function<void(bool)> onDone) = 0;
    virtual bool isOpen() const = 0;
    // Scripted answers (headless). answer() converts the image at sourcePath into destPath.
    virtual bool answer(const std::string& sourcePath) = 0;
    virtual bool cancel() = 0;
};

}  // namespace versario
