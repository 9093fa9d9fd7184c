// The player's sound switch in front of the device's sound: while it is off nothing is played,
// and turning it off silences at once every sound still playing (a loop too).
#pragma once

#include "platform/services.h"

namespace versario {

class SwitchedAudio : public Audio {
public:
    // device may be null (no sound at all); it is not owned.
    explicit SwitchedAudio(Audio* device) : device_(device) {}
    void play(const std::string& name, int channel = -1, bool loop = false) override {
        if (on_ && device_) device_->play(name, channel, loop);
    }
    void stop(int channel) override {
        if (device_) device_->stop(channel);
    }
    bool on() const { return on_; }
    void setOn(bool on) {
        if (on_ && !on && device_) device_->stop(-1);  // -1: every channel
        on_ = on;
    }

private:
    Audio* device_;
    bool on_ = true;
};

}  // namespace versario
