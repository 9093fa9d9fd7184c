// Plain rows that nearly every screen reads when it is built: the device row of game, the slot's
// career, skills and studio, and the history hall's finished careers and their news. An empty
// (NULL) column reads as 0 or "".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/codes.h"

namespace versario {

class Db;

// The one row of game.
struct GameRow {
    bool exists = false;
    std::string language;  // "en" ... "fr"; "0" in the first-start row (langFromCode makes it English)
    int tutorial = 0;
    int who = 0;  // current save slot, 0 before one is chosen
    int id = 0;   // career counter
    bool sound = true;  // the sound switch: off only when it holds 0 (a file from before it is on)
};
GameRow readGame(Db& db);
// The current save slot (who of game), 0 when there is no game row.
int currentSlot(Db& db);

// The ranges figures of a save file are held to where they are read: no real career leaves them,
// and held to them a damaged value can never overflow the arithmetic that follows.
inline constexpr int kWeeksPerYear = 48;
inline constexpr int kFirstYear = 1900;  // years of play, birth, death and release
inline constexpr int kLastYear = 9999;
inline constexpr int kMaxSkill = 99;  // each of the four skills, 0 to 99

// The slot's row of data, every column. Out of their ranges, the calendar (week 1 to 48, years
// kFirstYear to kLastYear), the looks (their catalogues) and the status (its codes) are held to
// them; cash, followers, energy and crime points keep their 64 bits; other whole numbers are held
// to the range of int.
struct DataRow {
    bool exists = false;
    // A key figure (the week, the year, the birth year or the death date) is missing: empty, or
    // not a number. Such a row is damaged; it is shown as such and never played.
    bool damaged = false;
    int who = 0;
    std::string name, fullname, nick, signature;
    int64_t cash = 0;
    int64_t followers = 0;
    double popularity = 0;
    int week = 0, year = 0, birth = 0;
    int64_t weekpoints = 0;  // energy: a reward can take it past 100, and far on a long career
    int deathyear = 0, deathWeek = 0;
    std::string deathreason;
    int64_t crimePoints = 0, crimeLimit = 0;  // compared as stored, never cut to int
    int out = 0, outWeek = 0;
    Career jail = Career::free;
    Sex sex = Sex::man;
    int faceCol = 0, top = 0, mouth = 0, eyes = 0, eyeb = 0, eyebCol = 0, hair = 0, hairCol = 0;
    int label = 0, lp = 0, ep = 0, singles = 0, beard = 0, level = 0;
    int collab1 = 0, collab2 = 0, collab3 = 0;

    int age() const { return year - birth; }
};
DataRow readData(Db& db, int slot);

// The four skills, each held to 0 to kMaxSkill.
struct SkillsRow {
    bool exists = false;
    int who = 0;
    int lyrics = 0, flow = 0, singing = 0, selfconfidence = 0;

    // The overall rating, unrounded (shown rounded half up).
    double overall() const { return (lyrics + flow + singing + selfconfidence) / 4.0; }
};
SkillsRow readSkills(Db& db, int slot);

struct StudioRow {
    bool exists = false;
    int who = 0;
    int micro = 0, monitors = 0, adapt = 0, soft = 0, laptop = 0;
    double quality = 0;  // a multiple of 0.2, so kept as a real number
};
StudioRow readStudio(Db& db, int slot);

// A finished career (a row of dataHistory).
struct HistoryCareer {
    int id = 0;
    std::string name, fullname;
    int64_t cash = 0;
    int64_t followers = 0;
    int year = 0, age = 0, deathyear = 0, deathWeek = 0;
    std::string deathreason;
    Career jail = Career::free;
    int singles = 0, albums = 0;

    bool died() const { return jail == Career::dead; }
};
// Every finished career, in the order the rows were written.
std::vector<HistoryCareer> readHistoryCareers(Db& db);
// The finished career with that id; when several rows share it, the last one written.
std::optional<HistoryCareer> readHistoryCareer(Db& db, int id);

// A news item of a finished career (a row of newsHistory). The history's years and weeks are held
// to the same ranges as a career's.
struct HistoryNews {
    int id = 0;
    int64_t id2 = 0;
    std::string message;
    int month = 0;  // a week number 1 to 48, whatever form it was stored in
    int year = 0;
};
// The career's news, newest first (numeric text order of id2, descending).
std::vector<HistoryNews> readHistoryNews(Db& db, int id);
// A long list reads only where each row is (its rowid), in the same order, and then the news of
// the rows it shows, in the order of rowids; a rowid with no row is left out.
std::vector<int64_t> readHistoryNewsRows(Db& db, int id);
std::vector<HistoryNews> readHistoryNewsAt(Db& db, std::span<const int64_t> rowids);

}  // namespace versario
