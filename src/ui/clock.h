// The stage's clock: one-shot timers and tweens of position, scale, rotation, colour and opacity.
// It moves only when told to: by the frame loop in the window, by "wait" in the headless driver.
// Timers and tweens belong to a node and are dropped silently once that node is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/geometry.h"

namespace versario {

class Node;

enum class TweenProp { X, Y, Scale, ScaleX, ScaleY, Rotation, Opacity, Color };
enum class Repeat { Once, Loop, Yoyo };
enum class Ease { Linear, InOut, Out, In };

struct TweenSpec {
    TweenProp prop = TweenProp::Opacity;
    float to[4] = {0, 0, 0, 0};  // Color uses all four, Scale uses [0] for x and [1] for y
    double ms = 300;
    double delay = 0;
    Ease ease = Ease::InOut;
    Repeat repeat = Repeat::Once;
    std::function<void()> onDone;  // Once only
};

class Clock {
public:
    double now() const { return now_; }

    // Calls fn after ms, unless owner (if given) is gone by then. Returns an id for cancel().
    uint64_t after(double ms, std::function<void()> fn, const Node* owner = nullptr);
    void cancel(uint64_t id);

    // Animates a property of node from its value when the tween starts (after the delay).
    uint64_t tween(Node& node, TweenSpec spec);
    // Stops every tween of a node (and of a property, when given).
    void stopTweens(const Node& node);

    // Moves the clock to now + ms: timers fire in time order with tweens brought up to each
    // timer's moment first, so what a timer sees is what a player would.
    void advance(double ms);
    // Time until the next timer, or a negative number when none is due.
    bool idle() const { return timers_.empty() && tweens_.empty(); }

private:
    struct Timer {
        double due;
        uint64_t seq;
        std::function<void()> fn;
        std::weak_ptr<int> owner;
        bool hasOwner;
    };
    struct Tween {
        uint64_t id;
        Node* node;
        std::weak_ptr<int> alive;
        TweenSpec spec;
        double start;
        bool begun = false;
        float from[4] = {0, 0, 0, 0};
        bool done = false;
    };
    void updateTweens();
    static void read(const Node& n, TweenProp p, float out[4]);
    static void write(Node& n, TweenProp p, const float v[4]);

    double now_ = 0;
    uint64_t seq_ = 0;
    std::vector<Timer> timers_;
    std::vector<Tween> tweens_;
};

}  // namespace versario
