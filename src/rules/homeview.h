// Everything the home hub shows, read from the database into one plain value that the screen
// turns into nodes: the career row and skills, the death-week check, the popularity bar, the
// overall rating, the career status, last week's profit and the three newest news.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/lang.h"
#include "data/storagefailure.h"
#include "data/readers.h"

namespace versario {

class Db;

enum class CareerStatus { free, prison, dead };

// The status panel: a title and, in prison or dead, a word and a date ("until" April 2031).
// The screen shows the date as the month name of week and the year.
struct HomeStatus {
    CareerStatus kind = CareerStatus::free;
    std::string title;     // "-", "IN PRISON" or "DEAD", in the view's language
    std::string dateWord;  // "", "until" or "since"
    int week = 0;          // release week (`outWeek`) or death week (`deathWeek`); 0 when free
    int year = 0;          // release year (`out`) or death year (`deathyear`); 0 when free
};

// The slot's `stats` row of the week before the current one (week 48 of the year before, in week 1).
struct LastWeekProfit {
    int week = 0, year = 0;
    bool exists = false;  // no row (the first week of a career): the figures are shown blank
    int64_t money = 0, followers = 0, views = 0;
};

struct HomeView {
    bool exists = false;  // false when the slot holds no career
    bool damaged = false;  // the career row lacks a key figure: only that is shown, nothing is played
    StorageFailure readFailure = StorageFailure::none;  // the file could not be read (another program holds it)
    Lang lang = Lang::en;
    int slot = 0;
    DataRow data;  // names, cash, energy, followers, popularity, calendar, looks, death date, status ...
    SkillsRow skills;
    bool deathWeekNow = false;  // the current week is the death week: the death overlay opens
    double popularityFill = 0;  // popularity / 100, within 0..1: the filled part of the buzz bar
    double rating = 0;          // the overall rating, unrounded (the week advance's R)
    int ratingShown = 0;        // rounded half up, shown above "OVR"
    HomeStatus status;
    LastWeekProfit lastWeek;
    std::vector<std::string> news;  // the messages of the three newest news items, newest first
};

struct WeekOfYear {
    int week = 0, year = 0;
};
// The week before week/year: week 48 of the year before when week is 1.
WeekOfYear previousWeek(int week, int year);

// The status panel of a career row in lang.
HomeStatus homeStatus(const DataRow& data, Lang lang);

// The home view of slot in lang.
HomeView readHomeView(Db& db, int slot, Lang lang);
// The home view of the current slot in the current language (both from `game`).
HomeView readHomeView(Db& db);

// The status panel's texts (one row per text, five languages).
const TextTable& homeStatusTexts();

}  // namespace versario
