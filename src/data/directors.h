// The music-video directors, cheapest first: each has a fee and a factor that multiplies the
// weekly views of every video they shoot. The screen shows the factor as a percentage gain.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace versario {

struct Director {
    std::string_view name;
    int64_t fee;    // dollars
    double factor;  // multiplies the video's weekly views
};

inline constexpr int kDirectorCount = 16;

inline constexpr std::array<Director, kDirectorCount> kDirectors = {{
    {"Milo Varga", 150, 1.02},
    {"Tess Okonkwo-Lind", 640, 1.05},
    {"Ruben Halloway", 2'800, 1.11},
    {"Ines Marchetti", 5'850, 1.19},
    {"Caspian Noor", 16'500, 1.28},
    {"Della Quintero", 39'000, 1.45},
    {"Anselm Rook", 78'500, 1.68},
    {"Priya Castellane", 125'000, 1.94},
    {"Jonah Vireo", 275'000, 2.35},
    {"Noelle Drammen", 465'000, 2.8},
    {"Felix Okafor-Reyes", 775'000, 3.15},
    {"Sabine Thorsdottir", 1'450'000, 3.65},
    {"Marcus Ellery Vane", 1'855'000, 3.95},
    {"Oona Pellegrin", 2'575'000, 4.2},
    {"Lazlo Brightwell", 4'100'000, 4.8},
    {"Vivienne Sato-Marsh", 7'250'000, 5.7},
}};

// The gain the screen shows, in whole per cent: (factor - 1) x 100, so 1.02 is 2 and 5.7 is 470.
inline long directorGainPercent(const Director& d) { return std::lround((d.factor - 1) * 100); }

}  // namespace versario
