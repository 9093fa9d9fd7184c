// A stage without a window: the scripted device services (sound, alerts, photo picker), the local
// advertising service with instant loads, and a software renderer drawing frames into a surface.
// Scene tests and the benchmarks drive screens through it; the database and the draws are the
// caller's, so each can bring the career it needs.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/display.h"
#include "platform/scripted.h"
#include "ui/canvas.h"
#include "ui/stage.h"

namespace versario {

class Db;
class Rng;

class HeadlessWorld {
public:
    // A screen of width x height pixels (640 x 960: the content area 320 x 480 at scale 2).
    HeadlessWorld(Db& db, Rng& rng, std::string documents, int width = 640, int height = 960,
                  std::string assets = VERSARIO_SOURCE_ASSETS);
    ~HeadlessWorld();
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    // False (with a message) when the fonts or the renderer could not be had.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    Stage& stage() { return *stage_; }
    Canvas& canvas() { return *canvas_; }
    ScriptedAudio& audio() { return audio_; }
    ScriptedAlerts& alerts() { return alerts_; }
    ScriptedPicker& picker() { return picker_; }
    AdService& ads() { return ads_; }
    bool exitRequested() const { return exitRequested_; }

    // Moves the clock and draws one frame into surface().
    void frame(double ms);
    void render();
    bool savePng(const std::string& path) const;
    SDL_Surface* surface() const { return surface_; }

private:
    std::string error_;
    ContentArea area_;
    Letterbox box_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
    ScriptedAudio audio_;
    ScriptedAlerts alerts_;
    ScriptedPicker picker_;
    AdService ads_;
    std::unique_ptr<Stage> stage_;
    bool exitRequested_ = false;
};

}  // namespace versario
