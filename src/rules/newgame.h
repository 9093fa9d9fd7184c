// Starting a new career: the draws of the new-career form and `NewGame`, which writes every first
// row of the career in one transaction.
#pragma once

#include <string>

#include "data/codes.h"
#include "data/lang.h"
#include "data/storagefailure.h"

namespace versario {

class Db;
class Rng;

// The form's pickers, with their starting values; both wrap around at their ends.
inline constexpr int kMinStartAge = 14;
inline constexpr int kMaxStartAge = 50;
inline constexpr int kDefaultStartAge = 18;
inline constexpr int kFirstStartYear = 2005;
inline constexpr int kLastStartYear = 2020;
inline constexpr int kDefaultStartYear = 2020;

// The pre-drawn death of the artist.
struct DeathDate {
    int year = 0;  // 2022 to 2090, whatever the starting year
    int week = 0;  // 1 to 48
};

// Drawn once every time the new-career form opens: the year first, then the week.
DeathDate drawDeathDate(Rng& rng);

// What the form hands to NewGame. The texts are stored exactly as typed, empty ones included.
struct NewCareerForm {
    std::string nickname = "Young Rapper";  // `name`
    std::string fullName = "John Rap";      // `fullname`
    std::string socialName = "rapper";      // `nick`
    std::string signature = "Rapper";       // `signature`
    int age = kDefaultStartAge;
    Sex sex = Sex::man;
    int year = kDefaultStartYear;
    DeathDate death;  // as drawn when the form opened
};

enum class NewGameResult {
    ok,
    slotTaken,       // the slot already holds a career; nothing was written
    storageFailure,  // the career could not be written (full disk, unwritable file); nothing was written
};

// NewGame's result, and why the career could not be written. It stands for its result in
// comparisons and switches.
struct NewGameOutcome {
    NewGameResult result = NewGameResult::storageFailure;
    StorageFailure failure = StorageFailure::none;  // the kind, when result is storageFailure
    operator NewGameResult() const { return result; }
};

// Writes the new career of slot in one transaction: `data`, `skills`, the career counter in `game`
// (the row replaced by one holding lang, the slot and the previous counter + 1), `studio`, the
// pseudo-album, `records`, the first `stats` row, `jail`, the vehicle and house catalogues, the
// hundred rival chart entries, the activity catalogue with its names in lang, and the first week's
// offer. Draws, in order: the crime limit, the four skills (lyrics, flow, singing, confidence), then
// the offer. Leftover rows of the slot from an earlier career that was not removed completely are
// cleared first, so the slot ends with exactly the new career's rows.
NewGameOutcome NewGame(Db& db, int slot, Lang lang, const NewCareerForm& form, Rng& rng);

}  // namespace versario
