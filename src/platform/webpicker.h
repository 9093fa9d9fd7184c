// The photo library in the browser (WebAssembly build only).
#pragma once

#ifdef __EMSCRIPTEN__

#include <functional>
#include <string>

#include "platform/photopicker.h"

namespace versario {

// The photo library in the browser: pick() opens the browser's file chooser; the chosen file is
// copied into the page's memory and answers the picker as a dropped file does on the desktop.
// The game's chooser stays drawn beneath, with a button that opens the file chooser again and a
// cancel button.
class WebPicker : public FolderPicker {
public:
    WebPicker() : FolderPicker("") {}
    void pick(const std::string& destPath, std::function<void(PickOutcome)> onDone) override;
    bool browse() override;
    bool hasSystemChooser() const override { return true; }
    // Hands over what the file chooser answered since the last frame.
    void poll();
};

}  // namespace versario

#endif
