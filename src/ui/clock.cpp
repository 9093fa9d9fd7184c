// Timers and tweens on the stage clock.
#include "ui/clock.h"

#include <algorithm>
#include <cmath>

#include "ui/node.h"

namespace versario {

namespace {
// Runs one-shot callbacks and node animations off a millisecond counter that only advance() moves.
// advance() steps from one due timer to the next, sets now_ to that timer's moment and runs
// updateTweens() before the callback, then settles on the target. Timers and tweens draw their ids
// from the same counter, seq_, so one cancel() serves both. A stopped tween is only flagged done;
// updateTweens() skips it and then erases it.
constexpr double kDueTolerance = 1e-6;  // milliseconds
}  // namespace

uint64_t Clock::after(double ms, std::function<void()> fn, const Node* owner) {
    // hasOwner is stored because an empty weak_ptr also reports expired(): without it, a timer set
    // with no owner would look like one whose node is gone. A negative ms counts as 0.
    Timer t{now_ + std::max(0.0, ms), ++seq_, std::move(fn), {}, owner != nullptr};
    if (owner) t.owner = owner->token();
    timers_.push_back(std::move(t));
    return seq_;
}

void Clock::cancel(uint64_t id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.seq == id; });
    for (auto& tw : tweens_)
        if (tw.id == id) tw.done = true;
}

uint64_t Clock::tween(Node& node, TweenSpec spec) {
    Tween t;
    t.id = ++seq_;
    t.node = &node;
    t.alive = node.token();
    t.spec = std::move(spec);
    t.start = now_ + t.spec.delay;
    tweens_.push_back(std::move(t));
    // Updating now makes a tween without delay take its start value at once, so a value set on the
    // node just before this call is where it begins.
    updateTweens();
    return seq_;
}

void Clock::stopTweens(const Node& node) {
    for (auto& t : tweens_)
        if (t.node == &node) t.done = true;
}

void Clock::read(const Node& n, TweenProp p, float out[4]) {
    switch (p) {
        case TweenProp::X: out[0] = n.x; break;
        case TweenProp::Y: out[0] = n.y; break;
        case TweenProp::Scale: out[0] = n.scaleX, out[1] = n.scaleY; break;
        case TweenProp::ScaleX: out[0] = n.scaleX; break;
        case TweenProp::ScaleY: out[0] = n.scaleY; break;
        case TweenProp::Rotation: out[0] = n.rotation; break;
        case TweenProp::Opacity: out[0] = n.opacity; break;
        case TweenProp::Color: out[0] = n.color.r, out[1] = n.color.g, out[2] = n.color.b, out[3] = n.color.a; break;
    }
}

void Clock::write(Node& n, TweenProp p, const float v[4]) {
    switch (p) {
        case TweenProp::X: n.x = v[0]; break;
        case TweenProp::Y: n.y = v[0]; break;
        case TweenProp::Scale: n.scaleX = v[0], n.scaleY = v[1]; break;
        case TweenProp::ScaleX: n.scaleX = v[0]; break;
        case TweenProp::ScaleY: n.scaleY = v[0]; break;
        case TweenProp::Rotation: n.rotation = v[0]; break;
        case TweenProp::Opacity: n.opacity = v[0]; break;
        case TweenProp::Color: n.color = Color{v[0], v[1], v[2], v[3]}; break;
    }
}

namespace {
double ease(Ease e, double t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::In: return t * t;
        case Ease::Out: return 1 - (1 - t) * (1 - t);
        case Ease::InOut: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    }
    return t;
}
}  // namespace

void Clock::updateTweens() {
    std::vector<std::function<void()>> finished;
    for (auto& t : tweens_) {
        if (t.done) continue;
        if (t.alive.expired()) {
            t.done = true;
            continue;
        }
        if (now_ < t.start) continue;
        if (!t.begun) {
            read(*t.node, t.spec.prop, t.from);
            t.begun = true;
        }
        // Keeps a 0 ms tween from dividing by zero.
        const double d = std::max(1e-9, t.spec.ms);
        double elapsed = now_ - t.start;
        double p = 0;
        // With d = 300, Loop at 750 ms gives 150 / 300 = 0.5; Yoyo at 450 ms gives cyc = 1.5, so p
        // = 0.5 on the way back.
        switch (t.spec.repeat) {
            case Repeat::Once: p = std::min(1.0, elapsed / d); break;
            case Repeat::Loop: p = std::fmod(elapsed, d) / d; break;
            case Repeat::Yoyo: {
                double cyc = std::fmod(elapsed, 2 * d) / d;
                p = cyc <= 1 ? cyc : 2 - cyc;
                break;
            }
        }
        const float k = static_cast<float>(ease(t.spec.ease, p));
        float v[4];
        for (int i = 0; i < 4; ++i) v[i] = t.from[i] + (t.spec.to[i] - t.from[i]) * k;
        write(*t.node, t.spec.prop, v);
        if (t.spec.repeat == Repeat::Once && elapsed >= d) {
            t.done = true;
            // Callbacks wait until the loop and the erase are over: one that starts a tween
            // changes tweens_ and would invalidate the iteration.
            if (t.spec.onDone) finished.push_back(t.spec.onDone);
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.done; });
    for (auto& fn : finished) fn();
}

void Clock::advance(double ms) {
    const double target = now_ + std::max(0.0, ms);
    for (;;) {
        // The earliest due timer (ties in the order they were set).
        auto it = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        // Time moved in frame steps (1000/30 ms) gathers rounding error, so a timer due within a
        // nanosecond of the target counts as due: waiting 320 and then 180 ms reaches a 500 ms timer.
        if (it == timers_.end() || it->due > target + kDueTolerance) break;
        // The timer leaves the list before its callback runs, since fn may add or cancel timers
        // and so move the vector's elements.
        Timer t = std::move(*it);
        timers_.erase(it);
        now_ = std::max(now_, t.due);
        updateTweens();
        // Checked after the tweens, whose callbacks may have removed the owner.
        if (t.hasOwner && t.owner.expired()) continue;
        t.fn();
    }
    // A timer accepted within the tolerance can leave now_ just past the target; the clock must
    // not step back.
    now_ = std::max(now_, target);
    updateTweens();
}

}  // namespace versario
