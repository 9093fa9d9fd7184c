// The refusals of a paid press (recording a song, saving an edit, shooting a video, buying a
// promotion, accepting a feature): what it costs above the cash comes first, then too little
// energy, then guests the rules refuse. Each form's outcome names its refusals notEnoughCash,
// notEnoughEnergy and featuresRefused, so one ladder decides them all and a screen reads which
// figure a refusal shakes from any of them.
#pragma once

#include <cstdint>
#include <utility>

namespace versario {

enum class Refusal { none, cash, energy, guests };

// What a press takes: its cost, the energy points it needs and whether its guests are allowed.
struct PressNeeds {
    int64_t cost = 0;
    int64_t energy = 0;
    bool guestsAllowed = true;
};

// The first refusal, in order: the cost above the cash, fewer energy points than needed, refused
// guests; none when the press may go ahead.
constexpr Refusal firstRefusal(int64_t cash, int64_t energy, const PressNeeds& needs) {
    if (needs.cost > cash) return Refusal::cash;
    if (energy < needs.energy) return Refusal::energy;
    if (!needs.guestsAllowed) return Refusal::guests;
    return Refusal::none;
}

// Whether the cash read covers a cost: what it does not is shown as out of reach (and refused
// when pressed).
constexpr bool cashCovers(int64_t cash, int64_t cost) { return cost <= cash; }

// Calls visit(outcome, refusal) for each refusal a form's outcome names.
template <typename Outcome, typename Visit>
constexpr void forEachRefusal(const Visit& visit) {
    if constexpr (requires { Outcome::notEnoughCash; }) visit(Outcome::notEnoughCash, Refusal::cash);
    if constexpr (requires { Outcome::notEnoughEnergy; }) visit(Outcome::notEnoughEnergy, Refusal::energy);
    if constexpr (requires { Outcome::featuresRefused; }) visit(Outcome::featuresRefused, Refusal::guests);
}

// The refusal a form's outcome names that picks(outcome, refusal) holds for, as the pair;
// `otherwise` and none when it holds for none.
template <typename Outcome, typename Picks>
constexpr std::pair<Outcome, Refusal> findRefusal(const Picks& picks, Outcome otherwise) {
    std::pair<Outcome, Refusal> found{otherwise, Refusal::none};
    forEachRefusal<Outcome>([&](Outcome o, Refusal r) {
        if (picks(o, r)) found = {o, r};
    });
    return found;
}

// A form's outcome for a refusal (failed for one the form does not name).
template <typename Outcome>
constexpr Outcome refusedAs(Refusal refusal) {
    return findRefusal<Outcome>([refusal](Outcome, Refusal r) { return r == refusal; }, Outcome::failed).first;
}

// The refusal a form's outcome stands for (none for every other outcome).
template <typename Outcome>
constexpr Refusal refusalOf(Outcome outcome) {
    return findRefusal<Outcome>([outcome](Outcome o, Refusal) { return o == outcome; }, outcome).second;
}

}  // namespace versario
