// The SDL2 forms of the device services for the desktop window: SDL_mixer sound, SDL message
// boxes as the native alert dialogs. (The photo picker is the folder picker, platform/photopicker.h.)
#pragma once

#include <functional>
#include <map>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/services.h"

namespace versario {

class SdlAudio : public Audio {
public:
    explicit SdlAudio(std::string audioDir);
    ~SdlAudio() override;
    void play(const std::string& name, int channel, bool loop) override;
    void stop(int channel) override;
    bool ok() const { return open_; }

private:
    std::string dir_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
};

class SdlAlerts : public Alerts {
public:
    SdlAlerts(SDL_Window* window, std::function<void(std::function<void()>)> post)
        : window_(window), post_(std::move(post)) {}
    void show(AlertSpec spec, std::function<void(int)> onButton) override;
    bool isOpen() const override { return false; }
    const AlertSpec* current() const override { return nullptr; }
    bool press(const std::string&) override { return false; }

private:
    SDL_Window* window_;
    std::function<void(std::function<void()>)> post_;
};

}  // namespace versario
