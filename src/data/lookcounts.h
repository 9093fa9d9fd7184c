// How many values each look of the artist has (they run from 1 to the count): the catalogues of
// skin colours, tops, hair styles and so on. The readers hold a stored look within them; the
// appearance editor steps through them.
#pragma once

namespace versario {

inline constexpr int kSkinColourCount = 15;
inline constexpr int kTopCount = 23;
inline constexpr int kHairStyleCount = 19;
inline constexpr int kHairColourCount = 32;  // also the eyebrows' and the beard's colours
inline constexpr int kEyebrowCount = 12;
inline constexpr int kEyeShapeCount = 10;
inline constexpr int kMouthCount = 10;
inline constexpr int kBeardCount = 7;

}  // namespace versario
