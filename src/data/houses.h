// The house catalogue that every new career writes into `houses`, cheapest first.
#pragma once

#include <array>

#include "data/shopitem.h"

namespace versario {

inline constexpr int kHouseCount = 15;

inline constexpr std::array<ShopItem, kHouseCount> kHouses = {{
    {"1* house", 1, 35000},
    {"2* house", 1, 57000},
    {"3* flat", 3, 89000},
    {"5* flat", 3, 132000},
    {"4* house", 2, 219900},
    {"5* house", 2, 455000},
    {"4* town house", 10, 825000},
    {"3* villa", 6, 1955000},
    {"4* villa", 9, 3350000},
    {"5* farm", 5, 8250000},
    {"7* town house", 11, 11500000},
    {"6* apartment", 7, 15000000},
    {"4* penthouse", 8, 21500000},
    {"9* town house", 12, 29000000},
    {"Castle", 13, 47000000},
}};

}  // namespace versario
