// The panels of the home hub, drawn from plain texts and values: the buzz bar, the profile card
// with the portrait under its mask, the skills, the status, last week's profit, the latest news,
// the round hub buttons and the next-week button. The home screen builds itself from them and
// the help overlay draws its mock-up of the hub with the very same pieces.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/avatar.h"
#include "ui/geometry.h"
#include "ui/node.h"

namespace versario {

class Clock;

namespace hub {

inline constexpr float kBuzzHeight = 16;

// Popularity: the buzz picture and a bar filled to `fill` (0..1) of its length.
Node& addBuzzBar(Node& parent, float x, float y, float w, double fill);

// The profile card: the portrait on a white square under the mask tinted in the card's blue
// (no portrait when looks is null), the stage name, the handle and the
// follower count with its word beneath.
Node& addProfileCard(Node& parent, const Rect& r, const AvatarLooks* looks, const std::string& name,
                     const std::string& handle, const std::string& followers, const std::string& followersWord);

// The skills: the overall rating in large type over "OVR", and the four skills, one per line.
Node& addSkillsPanel(Node& parent, const Rect& r, const std::string& rating, const std::string& ratingWord,
                     const std::vector<std::string>& labels, const std::vector<std::string>& values);

// The career status: the information picture, a title and a second line (may be empty). The
// second line may say where it breaks ("until\nSeptember 2049"): it is set on one line when it
// fits, else on two there, and only smaller when a part alone is too wide.
// A status with nothing to report (free) shows a tick in the money green over the title and its
// line in place of the information picture.
Node& addStatusPanel(Node& parent, const Rect& r, const std::string& title, const std::string& line,
                     bool allClear = false);

// Last week's profit: a title and the cash, followers and views figures under their pictures.
// With every figure blank (no week played yet) the three pictures stand together before
// blankNote, a muted sentence, where the figures will be.
Node& addProfitPanel(Node& parent, const Rect& r, const std::string& title, const std::array<std::string, 3>& figures,
                     const std::string& blankNote = "");

// The look of the news button: its title and up to three lines, each cut to one line.
// With no lines yet it shows emptyNote, muted, in their place.
void drawNewsCard(Node& into, float w, float h, const std::string& title, const std::vector<std::string>& lines,
                  const std::string& emptyNote = "");

// The look of a round hub button (appearance, statistics, wiki) of the given size.
void drawRoundIcon(Node& into, float size, const std::string& picture);

// The look of the next-week button: a wide pill with the arrow; the arrow is returned so the
// caller can set it drifting (driftArrow).
Image& drawNextWeek(Node& into, float w, float h);
// The arrow drifts to the right and back without end, one swing per 1200 ms.
void driftArrow(Clock& clock, Image& arrow);

}  // namespace hub
}  // namespace versario
