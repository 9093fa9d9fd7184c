// An in-process headless stage for scene tests: a temporary documents folder with data.db, the
// scripted device services, a software renderer at 640 x 960 (content scale 2), and helpers to
// open scenes, tap controls, read visible texts and render a frame.
//
//   class HomeTest : public StageTest {};
//   TEST_F(HomeTest, ShowsTheName) { open("home"); EXPECT_TRUE(sees("NAME")); }
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/db.h"
#include "platform/ads.h"
#include "platform/scripted.h"
#include "rules/rng.h"
#include "testdb.h"
#include "ui/canvas.h"
#include "ui/stage.h"

namespace versario {

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        canvas_ = std::make_unique<Canvas>(renderer_, VERSARIO_SOURCE_ASSETS);
        ASSERT_TRUE(canvas_->fonts().ok()) << canvas_->fonts().error();
        box_ = letterboxFor(area_, kWidth, kHeight);
        textContext().canvas = canvas_.get();
        textContext().scale = box_.scale;
        Services s;
        s.db = &db_.db();
        s.audio = &audio_;
        s.alerts = &alerts_;
        s.ads = &ads_;
        s.picker = &picker_;
        s.rng = &rng_;
        s.documents = db_.dir().string();
        s.requestExit = [this] { exitRequested_ = true; };
        s.alertsDrawnByStage = true;
        stage_ = std::make_unique<Stage>(area_, s);
        stage_->strict = true;
        AdSettings settings;
        settings.loadDelayMs = 0;
        ads_.setClock([this] { return stage_->clock().now(); });
        ads_.initialise(settings, {}, [this](double ms, std::function<void()> fn) { stage_->clock().after(ms, fn); });
        stage_->tick(0);
    }

    void TearDown() override {
        stage_.reset();
        if (!allowDbErrors_) {
            EXPECT_EQ(db_.db().errorCount(), 0) << "last database error: " << db_.db().lastError();
        }
        textContext().canvas = nullptr;
        canvas_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        IMG_Quit();
        TTF_Quit();
    }

    Db& db() { return db_.db(); }
    // For a test that provokes database errors on purpose (a full disk).
    void allowDbErrors() { allowDbErrors_ = true; }
    Stage& stage() { return *stage_; }
    ScriptedAudio& audio() { return audio_; }
    ScriptedAlerts& alerts() { return alerts_; }
    ScriptedPicker& picker() { return picker_; }
    AdService& ads() { return ads_; }
    PinnedRng& rng() { return rng_; }
    const std::filesystem::path& documents() const { return db_.dir(); }

    void open(const std::string& name, SceneArgs args = {}) {
        stage_->open(name, std::move(args));
        stage_->tick(0);
    }
    void wait(double ms) {
        stage_->tick(0);
        while (ms > 0) {
            const double d = std::min(1000.0 / 30, ms);
            stage_->tick(d);
            ms -= d;
        }
    }
    // Taps "#id" or a control by its text; fails the test when there is none.
    void tap(const std::string& target) {
        std::string why;
        Node* control = stage_->findControl(target, why);
        ASSERT_NE(control, nullptr) << why;
        stage_->tap(*control);
        stage_->tick(0);
    }
    bool canTap(const std::string& target) {
        std::string why;
        return stage_->findControl(target, why) != nullptr;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& l : stage_->visibleLines()) out.push_back(l.text);
        return out;
    }
    bool sees(const std::string& text) {
        for (const auto& l : stage_->visibleLines())
            if (l.text == text) return true;
        return false;
    }
    std::string sceneLine() const { return stage_->sceneLine(); }
    // Draws a frame; save to a PNG when a path is given.
    void render(const std::string& png = "") {
        canvas_->beginFrame(area_, box_, Color::hex(0x11131b));
        stage_->render(*canvas_, box_);
        canvas_->endFrame();
        SDL_RenderPresent(renderer_);
        if (!png.empty()) IMG_SavePNG(surface_, png.c_str());
    }
    bool exitRequested() const { return exitRequested_; }
    // The frame render() drew into (ARGB8888, kWidth x kHeight).
    SDL_Surface* frame() const { return surface_; }

    static constexpr int kWidth = 640, kHeight = 960;

private:
    TestDb db_;
    ContentArea area_{320, 480};
    Letterbox box_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Canvas> canvas_;
    ScriptedAudio audio_;
    ScriptedAlerts alerts_{[this](std::function<void()> fn) { stage_->clock().after(0, std::move(fn)); }};
    ScriptedPicker picker_;
    AdService ads_;
    PinnedRng rng_;
    std::unique_ptr<Stage> stage_;
    bool exitRequested_ = false;
    bool allowDbErrors_ = false;
};

}  // namespace versario
