// The week advance: the weekly simulation of a whole career, started by the next-week button.
//
// It refills the energy, lets popularity fall and followers grow, draws the week's activities,
// scores every released song and music video, sells albums, pays the artist's share of the
// earnings, closes the week's statistics, draws the rival HOT 100 and lets the own songs in,
// updates the records, moves the calendar, applies death and the end of a prison sentence, and
// draws three feature requests. All of it is one transaction: a crash or a full disk leaves the
// week either fully played or not played at all.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/db.h"
#include "data/lang.h"
#include "data/storagefailure.h"
#include "rules/discography.h"
#include "rules/rng.h"

namespace versario {

struct WeekAdvanceResult {
    enum class Status {
        ok,              // the week was played and is on disk
        noCareer,        // the slot holds no career; nothing was written
        storageFailure,  // the week could not be written (full disk, I/O error); nothing of it is on disk
        damaged,         // the career row lacks a key figure (DataRow::damaged); nothing was written
    };
    Status status = Status::storageFailure;
    StorageFailure failure = StorageFailure::none;  // why, when the status is storageFailure
    bool ok() const { return status == Status::ok; }

    int closedWeek = 0;  // the week that was just played, and its year
    int closedYear = 0;
    int week = 0;  // the week that is now current, and its year
    int year = 0;
    bool died = false;                // the week just played was the death week
    bool releasedFromPrison = false;  // the sentence ended with the week just played
    int64_t money = 0;                // the artist's earnings of the week, after the labels' shares
    int64_t followersGained = 0;      // the week's growth (social-media gains come on top)
    int64_t views = 0;                // views of every song and video in the week
    double sales = 0;                 // album units sold in the week, unrounded
    double popularity = 0;            // popularity after the week's fall
    int ownSongsOnChart = 0;          // own songs among the top 100 of the new chart
    // The orders of the lists sorted by the figures the week rewrote (none when a figure of a song
    // is not a whole number), for rememberSongOrders on the connection the screens read.
    std::optional<SongOrders> songOrders;
};

// Plays the current week of the career in slot `slot`. News texts are written in `lang`. Every
// random draw comes from rng, in the order of the steps.
WeekAdvanceResult showBlackScreen(Db& db, int slot, Lang lang, Rng& rng);

// The same week on a connection of its own to the save file at path, for a worker thread while
// the event thread only animates: the shared connection is not touched (no other connection
// writes meanwhile, and the shared one holds no read open between statements), so the caller
// hands the result's songOrders to it (rememberSongOrders) once the week is done. A file that
// cannot be opened is a storage failure, and nothing is written.
WeekAdvanceResult showBlackScreenOnOwnConnection(const std::string& path, int slot, Lang lang, Rng& rng);

// The week played a slice at a time on the shared connection, where there are no threads
// (headless and in the page), so that the frames go on while it is played. One transaction spans
// the slices; each step() plays the next one (a few milliseconds at 20,000 songs) and returns
// true once the week is done, committed or rolled back whole. result() is then what
// showBlackScreen would have returned; as after a worker's week, the caller hands its songOrders
// to rememberSongOrders. Destroyed before it is done, the week is rolled back. Nothing else may
// write on the connection meanwhile (what does joins the week's transaction).
class WeekInSlices {
public:
    WeekInSlices(Db& db, int slot, Lang lang, Rng& rng, int songsPerSlice = 4000);
    ~WeekInSlices();
    WeekInSlices(const WeekInSlices&) = delete;
    WeekInSlices& operator=(const WeekInSlices&) = delete;
    bool step();
    const WeekAdvanceResult& result() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

namespace detail {
// For the benchmark only: the same steps with the surrounding transaction switched off, so every
// statement commits on its own.
struct WeekAdvanceOptions {
    bool oneTransaction = true;
    int songsPerSlice = 4000;  // songs read or written in one slice (tests make it small)
};
WeekAdvanceResult showBlackScreen(Db& db, int slot, Lang lang, Rng& rng, const WeekAdvanceOptions& options);
}  // namespace detail

}  // namespace versario
