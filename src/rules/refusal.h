// The refusals of a paid press (recording a song, saving an edit, shooting a video, buying a
// promotion, accepting a feature): what it costs above the cash comes first, then too little
// energy, then guests the rules refuse. Each form's outcome names its refusals notEnoughCash,
// notEnoughEnergy and featuresRefused, so one ladder decides them all and a screen reads which
// figure a refusal shakes from any of them.
#pragma once

#include <cstdint>

namespace versario {

enum class Refusal { none, cash, energy, guests };

// What a press takes: its cost, the energy points it needs and whether its guests are allowed.
struct PressNeeds {
    int64_t cost = 0;
    int energy = 0;
    bool guestsAllowed = true;
};

// The first refusal, in order: the cost above the cash, fewer energy points than needed, refused
// guests; none when the press may go ahead.
constexpr Refusal firstRefusal(int64_t cash, int energy, const PressNeeds& needs) {
    if (needs.cost > cash) return Refusal::cash;
    if (energy < needs.energy) return Refusal::energy;
    if (!needs.guestsAllowed) return Refusal::guests;
    return Refusal::none;
}

// A form's outcome for a refusal (not none).
template <typename Outcome>
constexpr Outcome refusedAs(Refusal refusal) {
    if constexpr (requires { Outcome::notEnoughCash; })
        if (refusal == Refusal::cash) return Outcome::notEnoughCash;
    if constexpr (requires { Outcome::notEnoughEnergy; })
        if (refusal == Refusal::energy) return Outcome::notEnoughEnergy;
    if constexpr (requires { Outcome::featuresRefused; })
        if (refusal == Refusal::guests) return Outcome::featuresRefused;
    return Outcome::failed;
}

// The refusal a form's outcome stands for (none for every other outcome).
template <typename Outcome>
constexpr Refusal refusalOf(Outcome outcome) {
    if constexpr (requires { Outcome::notEnoughCash; })
        if (outcome == Outcome::notEnoughCash) return Refusal::cash;
    if constexpr (requires { Outcome::notEnoughEnergy; })
        if (outcome == Outcome::notEnoughEnergy) return Refusal::energy;
    if constexpr (requires { Outcome::featuresRefused; })
        if (outcome == Outcome::featuresRefused) return Refusal::guests;
    return Refusal::none;
}

}  // namespace versario
