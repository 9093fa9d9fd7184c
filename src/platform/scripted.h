// The scripted forms of the device services, used headless and in tests: sounds are recorded,
// alerts and the photo picker wait for the script's answer.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/photopicker.h"
#include "platform/services.h"

namespace versario {

// Records what was played and stopped, the newest kKept of each: a script of millions of taps
// keeps a log of the same few hundred kilobytes.
class ScriptedAudio : public Audio {
public:
    static constexpr size_t kKept = 4096;
    struct Played {
        std::string name;
        int channel;
        bool loop;
    };
    void play(const std::string& name, int channel, bool loop) override {
        played.push_back({name, channel, loop});
        if (played.size() > kKept) played.pop_front();
    }
    void stop(int channel) override {
        stopped.push_back(channel);
        if (stopped.size() > kKept) stopped.pop_front();
    }
    std::deque<Played> played;  // oldest first
    std::deque<int> stopped;
};

class ScriptedAlerts : public Alerts {
public:
    // post runs the button's callback from the event loop, after the press returns.
    explicit ScriptedAlerts(std::function<void(std::function<void()>)> post) : post_(std::move(post)) {}
    void show(AlertSpec spec, std::function<void(int)> onButton) override;
    bool isOpen() const override { return !queue_.empty(); }
    const AlertSpec* current() const override { return queue_.empty() ? nullptr : &queue_.front().spec; }
    bool press(const std::string& button) override;
    int shownCount = 0;

private:
    struct Open {
        AlertSpec spec;
        std::function<void(int)> onButton;
    };
    std::deque<Open> queue_;
    std::function<void(std::function<void()>)> post_;
};

// Headless, the photo picker is the folder picker (its folder given with --photos) answered by the
// script's `pick FILE` and `pick cancel` or by a tap on a thumbnail.
using ScriptedPicker = FolderPicker;

}  // namespace versario
