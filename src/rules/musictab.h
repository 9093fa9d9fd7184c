// What the music tab shows, read from the database into one plain value: the header figures, the
// songs recorded but not yet released (newest first) and the label panel.
#pragma once

#include <string>
#include <vector>

#include "data/codes.h"
#include "data/lang.h"
#include "rules/labelcontract.h"

namespace versario {

class Db;

// One line of the unreleased songs.
struct UnreleasedSong {
    SongId id{};
    std::string quality;  // the studio quality with its "%": "20%", "1.4%"
    int grade = 1;        // 1 to 7: the rating picture images/<grade>.png
    std::string title;    // the title with its featured artists, as the list shows it
};

struct MusicTabView {
    bool exists = false;  // false when the slot holds no career
    int week = 0, year = 0;
    int64_t cash = 0;
    int64_t energy = 0;
    std::vector<UnreleasedSong> songs;
    LabelPanel label;
};
MusicTabView readMusicTab(Db& db, int slot, Lang lang);

// A song's title with its featured artists: "Title (ft. A)", "Title (ft. A, B)" or the bare
// title. An empty slot holds "-"; a second artist without a first is not shown.
std::string titleWithFeatures(const std::string& title, const std::string& feat1, const std::string& feat2);

// The quality percent as the lists show it: whole numbers bare, others with their tenths
// (a home studio's quality moves in fifths).
std::string qualityText(double quality);

}  // namespace versario
