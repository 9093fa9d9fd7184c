// Scripted device services.
#include "platform/scripted.h"

#include <SDL_image.h>

#include <filesystem>

namespace versario {

void ScriptedAlerts::show(AlertSpec spec, std::function<void(int)> onButton) {
    ++shownCount;
    queue_.push_back({std::move(spec), std::move(onButton)});
}

bool ScriptedAlerts::press(const std::string& button) {
    if (queue_.empty()) return false;
    const auto& buttons = queue_.front().spec.buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] != button) continue;
        Open open = std::move(queue_.front());
        queue_.pop_front();
        const int index = static_cast<int>(i);
        if (open.onButton) {
            auto fn = std::move(open.onButton);
            post_([fn, index] { fn(index); });
        }
        return true;
    }
    return false;
}

bool saveAsJpeg(const std::string& source, const std::string& dest, std::string& error) {
    SDL_Surface* s = IMG_Load(source.c_str());
    if (!s) {
        error = "the picture cannot be read: " + source;
        return false;
    }
    // Write beside the target first, so a failure never leaves half a cover.
    const std::string tmp = dest + ".part";
    const int rc = IMG_SaveJPG(s, tmp.c_str(), 90);
    SDL_FreeSurface(s);
    std::error_code ec;
    if (rc != 0) {
        std::filesystem::remove(tmp, ec);
        error = "the picture cannot be saved: " + dest;
        return false;
    }
    std::filesystem::rename(tmp, dest, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        error = "the picture cannot be saved: " + dest;
        return false;
    }
    return true;
}

void ScriptedPicker::pick(const std::string& destPath, std::function<void(bool)> onDone) {
    open_ = true;
    dest_ = destPath;
    onDone_ = std::move(onDone);
}

bool ScriptedPicker::answer(const std::string& sourcePath) {
    if (!open_) return false;
    open_ = false;
    const bool ok = saveAsJpeg(sourcePath, dest_, lastError);
    if (onDone_) {
        auto fn = std::move(onDone_);
        fn(ok);
    }
    return true;
}

bool ScriptedPicker::cancel() {
    if (!open_) return false;
    open_ = false;
    if (onDone_) {
        auto fn = std::move(onDone_);
        fn(false);
    }
    return true;
}

}  // namespace versario
