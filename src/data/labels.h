// The record labels the artist can be signed with: label 1 is being independent, labels 2 to 22
// are the record companies. The label number is what the `label` columns of `data`, `songs` and
// `albums` hold. The table is fixed; only the name of label 1 depends on the language.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/lang.h"

namespace versario {

struct RecordLabel {
    std::string_view name;  // the name in every language; label 1 shows labelName() instead
    int64_t lpAdvance;      // paid for every LP and double LP released under the label
    int64_t epAdvance;      // paid for every EP
    int64_t singleAdvance;  // paid for every single
    int artistShare;        // percent of a song's earnings the artist keeps; the label keeps the rest
    int studioQuality;      // quality percent of the label's free studio; 0 for label 1 (own studio)
    int lps;                // contract quotas
    int eps;
    int singles;
    int ovrRequired;        // compared with the overall rating rounded half up
    int64_t viewsRequired;  // compared with the artist's total views (up to 20 billion)
};

constexpr int kIndependentLabel = 1;
constexpr int kLabelCount = 22;

// Row i holds label number i + 1.
inline constexpr std::array<RecordLabel, kLabelCount> kLabels = {{
    {"Independent", 0, 0, 0, 100, 0, 0, 0, 0, 0, 0},
    {"Rico Label", 500, 400, 200, 45, 14, 2, 1, 5, 23, 15'000},
    {"517 Studio", 2'400, 1'750, 600, 30, 17, 3, 1, 6, 30, 50'000},
    {"Amy Records", 6'700, 2'200, 1'400, 30, 20, 3, 1, 4, 39, 200'000},
    {"Yung Cash Records", 10'000, 5'500, 2'300, 10, 45, 4, 2, 4, 45, 500'000},
    {"Coast Music", 18'000, 8'900, 3'250, 35, 30, 2, 2, 3, 56, 1'000'000},
    {"Homiez 4 Life", 30'000, 17'000, 4'900, 11, 50, 3, 1, 6, 68, 3'500'000},
    {"M.G. Entertainment", 45'000, 26'500, 6'500, 10, 60, 6, 3, 11, 71, 5'000'000},
    {"Sweet House Records", 65'000, 38'000, 9'000, 26, 45, 3, 2, 8, 77, 10'000'000},
    {"Good Money Records", 90'000, 55'000, 14'500, 13, 70, 4, 3, 6, 82, 25'000'000},
    {"Yoffa Records", 125'000, 80'000, 19'000, 9, 80, 1, 1, 5, 84, 50'000'000},
    {"Lucky Horse Inc.", 200'000, 120'000, 27'500, 14, 80, 9, 3, 8, 88, 100'000'000},
    {"Rapstars Music", 300'000, 185'000, 35'000, 22, 90, 1, 1, 4, 90, 250'000'000},
    {"Tolvex Records", 500'000, 240'000, 50'000, 18, 95, 1, 1, 4, 92, 450'000'000},
    {"101 Music", 600'000, 280'000, 75'000, 12, 100, 4, 3, 5, 95, 650'000'000},
    {"Bighead Records", 750'000, 350'000, 95'000, 16, 100, 2, 1, 5, 97, 900'000'000},
    {"Inter Records", 900'000, 525'000, 155'000, 13, 100, 6, 1, 3, 98, 1'400'000'000},
    {"VLY Records", 1'500'000, 700'000, 260'000, 14, 100, 3, 3, 5, 99, 3'200'000'000},
    {"Stretch Records", 2'800'000, 1'100'000, 450'000, 11, 100, 4, 3, 3, 99, 5'000'000'000},
    {"Gold Sound", 4'500'000, 2'500'000, 800'000, 8, 110, 2, 1, 6, 99, 8'500'000'000},
    {"2k Music", 7'500'000, 3'900'000, 1'500'000, 10, 120, 5, 2, 3, 99, 14'000'000'000},
    {"Diamond Records", 10'000'000, 6'500'000, 2'850'000, 12, 140, 2, 1, 4, 99, 20'000'000'000},
}};

// The label with that number, or nullptr outside 1 to 22 (a damaged or foreign value).
constexpr const RecordLabel* findLabel(int number) {
    return number >= 1 && number <= kLabelCount ? &kLabels[static_cast<size_t>(number - 1)] : nullptr;
}

// The share of a song's earnings the artist keeps under that label. A value that names no label
// (never written by the game) counts as being independent, so no song ever earns a negative or
// undefined share.
constexpr int artistShareOf(int number) {
    const RecordLabel* l = findLabel(number);
    return l ? l->artistShare : kLabels[0].artistShare;
}

// The name to show: label 1 in the player's language, the others as they are; "" for no label.
std::string labelName(int number, Lang lang);

}  // namespace versario
