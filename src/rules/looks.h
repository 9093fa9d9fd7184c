// The appearance editor's rules: the nine look values a player can change, their ranges, the
// wrap-around stepping of the arrows, and writing the chosen looks back.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/lookcounts.h"
#include "data/storagefailure.h"

namespace versario {

class Db;
struct DataRow;

// The nine options, in the editor's grid order (the sex is fixed at creation and not one of them).
enum class LookOption { faceCol, top, hair, hairCol, eyeb, eyebCol, eyes, mouth, beard };
inline constexpr int kLookOptionCount = 9;

struct LookRange {
    LookOption option;
    std::string_view column;  // the column of `data`
    int count;                // values run from 1 to count
};

inline constexpr std::array<LookRange, kLookOptionCount> kLookRanges = {{
    {LookOption::faceCol, "faceCol", kSkinColourCount},  // skin colour table
    {LookOption::top, "top", kTopCount},
    {LookOption::hair, "hair", kHairStyleCount},
    {LookOption::hairCol, "hairCol", kHairColourCount},  // hair colour table
    {LookOption::eyeb, "eyeb", kEyebrowCount},
    {LookOption::eyebCol, "eyebCol", kHairColourCount},  // hair colour table, also the beard's colour
    {LookOption::eyes, "eyes", kEyeShapeCount},
    {LookOption::mouth, "mouth", kMouthCount},
    {LookOption::beard, "beard", kBeardCount},  // drawn, and offered in the editor, for men only
}};

constexpr int lookCount(LookOption option) { return kLookRanges[static_cast<int>(option)].count; }

// One step of an arrow: value moves by delta within 1..count, wrapping at both ends (1 - 1 gives
// count, count + 1 gives 1). A value outside the range (a damaged row) is brought back into it.
constexpr int stepLook(int value, int delta, int count) {
    if (count <= 0) return 1;
    // In 64 bits: a value of a damaged row at the end of the int range must not overflow.
    int64_t zeroBased = (static_cast<int64_t>(value) - 1 + delta) % count;
    if (zeroBased < 0) zeroBased += count;
    return static_cast<int>(zeroBased) + 1;
}

// The nine values, as the editor's working copies.
struct Looks {
    int faceCol = 1, top = 1, hair = 1, hairCol = 1, eyeb = 1, eyebCol = 1, eyes = 1, mouth = 1, beard = 1;

    int& operator[](LookOption option);
    int operator[](LookOption option) const;
    // Steps one option by delta with wrap-around.
    void step(LookOption option, int delta) { (*this)[option] = stepLook((*this)[option], delta, lookCount(option)); }
    bool operator==(const Looks&) const = default;
};

// The looks stored in a career row.
Looks looksOf(const DataRow& row);

// Writes the nine values into the slot's `data` row in one update (a woman's beard value goes back
// as it came). Returns whether the row was written, and why not (a slot without a career is other).
Written saveLooks(Db& db, int slot, const Looks& looks);

}  // namespace versario
