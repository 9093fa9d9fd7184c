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
#include "app/headlessworld.h"
#include "ui/canvas.h"
#include "ui/stage.h"

namespace versario {

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<HeadlessWorld>(db_.db(), rng_, db_.dir().string(), kWidth, kHeight);
        ASSERT_TRUE(world_->ok()) << world_->error();
        world_->stage().strict = true;
    }

    void TearDown() override {
        world_.reset();
        if (!allowDbErrors_) {
            EXPECT_EQ(db_.db().errorCount(), 0) << "last database error: " << db_.db().lastError();
        }
    }

    Db& db() { return db_.db(); }
    // For a test that provokes database errors on purpose (a full disk).
    void allowDbErrors() { allowDbErrors_ = true; }
    Stage& stage() { return world_->stage(); }
    ScriptedAudio& audio() { return world_->audio(); }
    ScriptedAlerts& alerts() { return world_->alerts(); }
    ScriptedPicker& picker() { return world_->picker(); }
    AdService& ads() { return world_->ads(); }
    PinnedRng& rng() { return rng_; }
    const std::filesystem::path& documents() const { return db_.dir(); }

    void open(const std::string& name, SceneArgs args = {}) {
        world_->stage().open(name, std::move(args));
        world_->stage().tick(0);
    }
    void wait(double ms) {
        world_->stage().tick(0);
        while (ms > 0) {
            const double d = std::min(1000.0 / 30, ms);
            world_->stage().tick(d);
            if (PhotoPicker* p = world_->stage().services().picker; p && p->isOpen()) p->awaitThumbnails(d);
            ms -= d;
        }
    }
    // Taps "#id" or a control by its text; fails the test when there is none.
    void tap(const std::string& target) {
        std::string why;
        Node* control = world_->stage().findControl(target, why);
        ASSERT_NE(control, nullptr) << why;
        world_->stage().tap(*control);
        world_->stage().tick(0);
    }
    bool canTap(const std::string& target) {
        std::string why;
        return world_->stage().findControl(target, why) != nullptr;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& l : world_->stage().visibleLines()) out.push_back(l.text);
        return out;
    }
    bool sees(const std::string& text) {
        for (const auto& l : world_->stage().visibleLines())
            if (l.text == text) return true;
        return false;
    }
    std::string sceneLine() const { return world_->stage().sceneLine(); }
    // Draws a frame; save to a PNG when a path is given.
    void render(const std::string& png = "") {
        world_->render();
        if (!png.empty()) world_->savePng(png);
    }
    bool exitRequested() const { return world_->exitRequested(); }
    // The frame render() drew into (ARGB8888, kWidth x kHeight).
    SDL_Surface* frame() const { return world_->surface(); }
    Canvas& canvas() { return world_->canvas(); }

    static constexpr int kWidth = 640, kHeight = 960;

private:
    TestDb db_;
    PinnedRng rng_;
    std::unique_ptr<HeadlessWorld> world_;
    bool allowDbErrors_ = false;
};

}  // namespace versario
