// The rows the discography lists are made of: a cover row (the cover on a darker frame, or
// standing on a record, beside a title, an italic date, a smaller line and a coloured badge) and
// a ranked row (a number or a bullet in large type beside a title and a smaller line). Each fills
// a list row as wide as the list and sets its height; a row given onTap is one button, so that a
// finger may hit the cover or the words.
#pragma once

#include <functional>
#include <string>

#include <optional>

#include "ui/figure.h"
#include "ui/geometry.h"
#include "ui/node.h"
#include "ui/stage.h"
#include "ui/theme.h"

namespace versario {

// How the discography's overlays come and go: up from the foot of the screen and back down.
inline constexpr Transition kSheetIn{Effect::SlideUp, 200};
inline constexpr Transition kSheetOut{Effect::SlideDown, 200};

struct CoverRow {
    std::string picture;  // the cover (see covers.h)
    std::string title;
    std::string date;     // italic, under the title; may be empty
    std::string line;     // smaller, muted, under the date; may be empty
    std::optional<Counted> lineCounts;  // what the line's leading figure counts: its picture stands before it
    std::string badge;    // bold in badgeColor, last; may be empty
    Color badgeColor = theme::kAccent;
    float cover = 48;      // the cover's side
    bool onRecord = false;  // the cover stands on a record peeking out at its right
    std::function<void()> onTap;
    std::string id;
};
// Fills row with the panel and sets row.h; returns the button when onTap is set, else nullptr.
Button* addCoverRow(Node& row, const CoverRow& spec);
// The height of a cover row with that cover side (every row of one list is as tall).
float coverRowHeight(float cover);

struct RankRow {
    std::string rank;  // "1", "•", "12"
    std::string title;
    std::string line;   // smaller, muted; may be empty
    std::optional<Counted> lineCounts;  // what the line's leading figure counts: its picture stands before it
    float rankSize = 22;
    float rankWidth = 30;
    Color rankColor = theme::kAccent;
};
// Fills row with the panel and sets row.h.
void addRankRow(Node& row, const RankRow& spec);
float rankRowHeight(const RankRow& spec);

// A cover of side size at (x, y) on its darker frame (frame pixels beyond the cover on every
// side); the frame is part of the returned node's box.
Node& addFramedCover(Node& parent, const std::string& picture, float x, float y, float size, float frame = 4);

}  // namespace versario
