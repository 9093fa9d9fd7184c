// Every random draw of the game goes through an Rng, so a seed replays a career and a test can
// pin the draws. Nothing in the game uses SQL random() or the wall clock for chance.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>

namespace versario {

class Rng {
public:
    explicit Rng(uint64_t seed = 1) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    virtual ~Rng() = default;

    // A real number in [0, 1).
    virtual double real01() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // A whole number from lo to hi, both included (lo when hi < lo).
    virtual int64_t between(int64_t lo, int64_t hi) {
        if (hi <= lo) return lo;
        const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
        // Rejection keeps every value equally likely.
        const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        uint64_t v;
        do v = next();
        while (v >= limit);
        return lo + static_cast<int64_t>(v % span);
    }
    // A real number in [lo, hi).
    double real(double lo, double hi) { return lo + (hi - lo) * real01(); }

protected:
    // splitmix64: small, fast, and the same sequence on every platform.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    uint64_t state_;
};

// Draws fixed in advance, for tests: between() and real01() take their next queued value, and
// fall back to a seeded sequence once a queue is empty (or throw, when strict).
class PinnedRng : public Rng {
public:
    explicit PinnedRng(bool strict = false) : Rng(7), strict_(strict) {}
    void pushInt(int64_t v) { ints_.push_back(v); }
    void pushReal(double v) { reals_.push_back(v); }
    int64_t between(int64_t lo, int64_t hi) override {
        if (ints_.empty()) {
            if (strict_) throw std::logic_error("PinnedRng: no whole-number draw left");
            return Rng::between(lo, hi);
        }
        int64_t v = ints_.front();
        ints_.pop_front();
        return v;
    }
    double real01() override {
        if (reals_.empty()) {
            if (strict_) throw std::logic_error("PinnedRng: no real draw left");
            return Rng::real01();
        }
        double v = reals_.front();
        reals_.pop_front();
        return v;
    }

private:
    bool strict_;
    std::deque<int64_t> ints_;
    std::deque<double> reals_;
};

}  // namespace versario
