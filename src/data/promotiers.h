// The promotion tiers, cheapest first. A tier is priced per song (an album pays for each of its
// own songs) and multiplies the luck of the songs it promotes, for good.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace versario {

struct PromoTier {
    std::string_view name;  // the same in every language
    int64_t pricePerSong;   // dollars
    double luckFactor;
};

inline constexpr int kPromoTierCount = 6;

inline constexpr std::array<PromoTier, kPromoTierCount> kPromoTiers = {{
    {"PICO PROMO", 350, 1.1},
    {"MICRO PROMO", 1'600, 1.3},
    {"DECA PROMO", 5'800, 1.6},
    {"MEGA PROMO", 18'500, 2},
    {"GIGA PROMO", 65'000, 5},
    {"PETA PROMO", 285'000, 10},
}};

}  // namespace versario
