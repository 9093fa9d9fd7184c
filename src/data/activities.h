// The catalogue of weekly activities that every new career writes into its `actions` rows.
//
// The 58 rows, in the order they are written. A name is either one word from the catalogue's
// language table followed by an English suffix (" (FAST FOOD)"), or a text that is English in every
// language ("SNIPPET"). Names are written in the language of the career's creation and never
// translated afterwards.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/lang.h"

namespace versario {

// Activity categories (column `category`).
inline constexpr int kCategoryAds = 1;
inline constexpr int kCategoryEarnMoney = 2;
inline constexpr int kCategoryPerform = 3;
inline constexpr int kCategorySkills = 4;
inline constexpr int kCategoryMarketing = 5;
inline constexpr int kCategorySocialMedia = 6;
inline constexpr int kCategoryJail = 7;
inline constexpr int kActivityCategoryCount = 7;

// The translated words of the activity names, in the order of the language table's rows.
enum class ActivityWord : int {
    none = -1,  // the name is English in every language
    job,
    begging,
    carsWashing,
    sellYourBeats,
    drugDealing,
    houseBurglary,
    grandTheftAuto,
    pickpocket,
    concert,
    interview,
    fight,
    lyrics,
    flow,
    singing,
    postOnMusicForum,
    sendEmails,
    posters,
    showMusicToYourFriends,
    photoShoot,
    foodPhoto,
    bail,
};

struct CatalogueActivity {
    int category;
    ActivityWord word;
    // With a word: the English suffix kept in every language ("" when there is none).
    // Without a word: the whole name, English in every language.
    std::string_view text;
    int wp;
    int take;
    double gain1;  // the marketing rows give half a point of popularity
    int gain2;
};

inline constexpr int kActivityCount = 58;

inline constexpr std::array<CatalogueActivity, kActivityCount> kActivities = {{
    // 1 adverts: take 1 pays cash (computed on screen), take 2 gives ten energy
    {1, ActivityWord::none, "FREE", 0, 1, 2, 2},
    {1, ActivityWord::none, "FREE 10 ENERGY", 10, 2, 0, 2},
    {1, ActivityWord::none, "FREE 10 ENERGY", 10, 2, 0, 2},
    {1, ActivityWord::none, "FREE 10 ENERGY", 10, 2, 0, 2},
    // 2 earning money: legal jobs, then the crimes (take = years of prison, gain2 = crime points)
    {2, ActivityWord::job, " (FAST FOOD)", 60, 0, 130, 0},
    {2, ActivityWord::job, " (PIZZERIA)", 50, 0, 80, 0},
    {2, ActivityWord::job, " (MECHANIC)", 80, 0, 165, 0},
    {2, ActivityWord::begging, "", 40, 0, 35, 0},
    {2, ActivityWord::carsWashing, "", 20, 0, 35, 0},
    {2, ActivityWord::sellYourBeats, "", 25, 0, 65, 0},
    {2, ActivityWord::drugDealing, "", 20, 1, 90, 1},
    {2, ActivityWord::houseBurglary, "", 50, 2, 160, 3},
    {2, ActivityWord::grandTheftAuto, "", 60, 3, 300, 5},
    {2, ActivityWord::pickpocket, "", 20, 1, 85, 2},
    // 3 performing: gain1 = cash, gain2 = the overall rating the artist must exceed
    {3, ActivityWord::concert, " (CLUB)", 45, 0, 150, 20},
    {3, ActivityWord::concert, " (FESTIVAL)", 45, 0, 250, 28},
    {3, ActivityWord::concert, " (LAS VEGAS)", 50, 0, 900, 50},
    {3, ActivityWord::concert, " (TORONTO)", 50, 0, 900, 50},
    {3, ActivityWord::concert, " (CALIFORNIA)", 50, 0, 900, 50},
    {3, ActivityWord::concert, " (WASHINGTON)", 50, 0, 950, 55},
    {3, ActivityWord::concert, " (MOSCOW)", 60, 0, 2200, 75},
    {3, ActivityWord::concert, " (WARSAW)", 60, 0, 2200, 75},
    {3, ActivityWord::concert, " (MANCHESTER)", 60, 0, 2200, 75},
    {3, ActivityWord::concert, " (DUBLIN)", 60, 0, 2200, 75},
    {3, ActivityWord::concert, " (BERLIN)", 60, 0, 2200, 75},
    {3, ActivityWord::concert, " (PRAGA)", 60, 0, 2200, 75},
    {3, ActivityWord::concert, " (AMSTERDAM)", 60, 0, 2200, 75},
    {3, ActivityWord::concert, " (TOKYO)", 75, 0, 5500, 96},
    {3, ActivityWord::concert, " (PARIS)", 75, 0, 5500, 96},
    {3, ActivityWord::concert, " (LONDON)", 75, 0, 5500, 96},
    {3, ActivityWord::concert, " (MADRID)", 75, 0, 5500, 96},
    {3, ActivityWord::interview, " (RADIO)", 40, 0, 550, 45},
    {3, ActivityWord::interview, " (TV)", 50, 0, 1050, 60},
    {3, ActivityWord::fight, " (BOXING)", 100, 0, 7500, 97},
    // 4 skills: take = cash cost, gain1 = points, gain2 = skill (1 lyrics, 2 flow, 3 singing)
    {4, ActivityWord::lyrics, "", 10, 0, 1, 1},
    {4, ActivityWord::lyrics, "", 10, 0, 1, 1},
    {4, ActivityWord::lyrics, "", 20, 0, 2, 1},
    {4, ActivityWord::lyrics, "", 10, 0, 1, 1},
    {4, ActivityWord::flow, "", 10, 0, 1, 2},
    {4, ActivityWord::flow, "", 10, 0, 1, 2},
    {4, ActivityWord::flow, "", 20, 0, 2, 2},
    {4, ActivityWord::flow, "", 10, 0, 1, 2},
    {4, ActivityWord::singing, "", 20, 0, 2, 3},
    {4, ActivityWord::singing, "", 10, 0, 1, 3},
    {4, ActivityWord::singing, "", 10, 0, 1, 3},
    {4, ActivityWord::singing, "", 10, 0, 1, 3},
    // 5 marketing: gain1 = popularity
    {5, ActivityWord::postOnMusicForum, "", 10, 0, 0.5, 2},
    {5, ActivityWord::sendEmails, "", 10, 0, 0.5, 2},
    {5, ActivityWord::posters, "", 20, 0, 1, 2},
    {5, ActivityWord::showMusicToYourFriends, "", 10, 0, 0.5, 2},
    // 6 social media: gain1 = follower factor
    {6, ActivityWord::none, "SNIPPET", 10, 0, 3, 4},
    {6, ActivityWord::none, "MAKING OF", 10, 0, 3, 3},
    {6, ActivityWord::none, "SELFIE", 5, 0, 2, 3},
    {6, ActivityWord::none, "FUNNY MOMENTS", 10, 0, 3, 3},
    {6, ActivityWord::none, "LIVE", 15, 0, 4, 3},
    {6, ActivityWord::photoShoot, "", 15, 0, 4, 3},
    {6, ActivityWord::foodPhoto, "", 5, 0, 2, 2},
    // 7 prison
    {7, ActivityWord::bail, "", 0, 0, 1, 0},
}};

// The language table of the translated words (one row per ActivityWord, in order).
const TextTable& activityWords();

// The activity's name in lang: the translated word followed by its English suffix, or the
// English-everywhere name.
std::string activityName(const CatalogueActivity& activity, Lang lang);

}  // namespace versario
