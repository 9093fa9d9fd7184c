// The headless world's set-up and frames.
#include "app/headlessworld.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace versario {

// Builds a stage that runs without a window, drawing by software into an in-memory surface. Set-up
// goes surface, renderer, canvas, stage, and the first failure's message stays in error_, which
// callers check before using the canvas. Alerts and ads post their callbacks through the stage's
// clock, so nothing may fire them before stage_ exists. After that each frame() ticks the clock,
// then draws.
HeadlessWorld::HeadlessWorld(Db& db, Rng& rng, std::string documents, int width, int height, std::string assets)
    : area_(contentAreaFor(width, height)),
      box_(letterboxFor(area_, width, height)),
      alerts_([this](std::function<void()> fn) { stage_->clock().after(0, std::move(fn)); }) {
    if (TTF_Init() != 0) error_ = TTF_GetError();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_ && error_.empty()) error_ = SDL_GetError();
    if (renderer_) {
        canvas_ = std::make_unique<Canvas>(renderer_, std::move(assets));
        if (!canvas_->fonts().ok() && error_.empty()) error_ = canvas_->fonts().error();
        textContext().canvas = canvas_.get();
        textContext().scale = box_.scale;
    }
    Services s;
    s.db = &db;
    s.audio = &audio_;
    s.alerts = &alerts_;
    s.ads = &ads_;
    s.picker = &picker_;
    s.rng = &rng;
    s.documents = std::move(documents);
    s.requestExit = [this] { exitRequested_ = true; };
    s.alertsDrawnByStage = true;
    stage_ = std::make_unique<Stage>(area_, s);
    AdSettings settings;
    settings.loadDelayMs = 0;
    ads_.setClock([this] { return stage_->clock().now(); });
    ads_.initialise(settings, {}, [this](double ms, std::function<void()> fn) { stage_->clock().after(ms, fn); });
    stage_->tick(0);
}

HeadlessWorld::~HeadlessWorld() {
    // Teardown runs against construction: the stage holds pointers to the services, the canvas
    // uses the renderer, and the renderer draws into the surface.
    stage_.reset();
    // The text context is shared, so it is cleared only if it still points at this world's canvas.
    if (textContext().canvas == canvas_.get()) textContext().canvas = nullptr;
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    IMG_Quit();
    TTF_Quit();
}

void HeadlessWorld::render() {
    // Without a canvas nothing is drawn, though frame() has already moved the clock.
    if (!canvas_) return;
    textContext().canvas = canvas_.get();
    textContext().scale = box_.scale;
    canvas_->beginFrame(area_, box_, Color::hex(0x11131b));
    stage_->render(*canvas_, box_);
    canvas_->endFrame();
    SDL_RenderPresent(renderer_);
}

void HeadlessWorld::frame(double ms) {
    stage_->tick(ms);
    render();
}

bool HeadlessWorld::savePng(const std::string& path) const { return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0; }

}  // namespace versario
