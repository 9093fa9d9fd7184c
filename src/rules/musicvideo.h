// Music videos: the released songs a video can be shot for, and the shoot, which costs the
// director's fee and 40 energy points, copies the song into a video row scored on its own every
// week (the director's factor multiplying its views), halves the song's own luck, and posts news.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/codes.h"

namespace versario {

class Db;

inline constexpr int kVideoEnergy = 40;

struct VideoSong {
    SongId id{};
    std::string title;
};
// The slot's released songs, newest release first. Features on other artists' songs are not
// listed; a song may be filmed again and again.
std::vector<VideoSong> readVideoSongs(Db& db, int slot);

// What the director screen shows.
struct VideoForm {
    bool exists = false;  // the slot has a career and this released song
    std::string title;
    int64_t cash = 0;
    int64_t weekpoints = 0;
};
VideoForm readVideoForm(Db& db, int slot, SongId song);

enum class VideoOutcome {
    shot,
    notEnoughCash,    // the fee is above the cash: the cash figure shakes
    notEnoughEnergy,  // fewer than 40 energy points: the energy figure shakes
    notAvailable,     // no such released song, or no such director
    failed,           // the database refused a write; nothing was changed
};
// The shoot with director (an index into kDirectors): the fee first, then the energy; then the
// video row, the cost, the halved luck and the news in one transaction.
VideoOutcome shootVideo(Db& db, int slot, SongId song, int director);

// The news of a video: the title and " - Official music video", the same in every language.
std::string videoNews(const std::string& title);

}  // namespace versario
