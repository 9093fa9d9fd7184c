// Pieces of the screens that put one thing on show: a cover picture in its frame.
//
//   Node& cover = addCoverTile(*this, cx, 0, 120, coverFile(stage().services().documents, "single", 12));
#pragma once

#include <cstdint>
#include <string>

#include "data/lang.h"
#include "ui/node.h"

namespace versario {

// The largest side a cover is drawn at, in content units: a 512-pixel cover stays within 1.25x
// its pixels on the densest screens (a tablet's 4.3 pixels a unit).
inline constexpr float kCoverLargest = 150;
// A cover's side in a panel `room` wide: the room less the panel's padding, at most kCoverLargest.
float coverSide(float room);

// A cover: the picture fitted into a side x side square with rounded dark corners and a faint
// outline, centred on cx; y is its top. setCover() swaps the picture.
class CoverTile : public Node {
public:
    CoverTile(const std::string& picture, float cx, float y, float side);
    void setCover(const std::string& picture);
    // Changes the side (a layout column may grow the tile).
    void setSide(float side);
    Image& image() { return *image_; }

private:
    Box* frame_;
    Image* image_;
};

// The picture for a cover file ("single12.jpg") in the documents folder, or the packaged stand-in
// record when there is no such file.
std::string coverFile(const std::string& documents, const std::string& kind, int64_t id);

class Stage;

// Tells the player that a song (a new one or an edit) could not be saved and nothing was spent.
void alertSongNotSaved(Stage& stage, Lang lang);

// A one-line message at the foot of a screen, between its back and accept buttons, in the deny
// red; empty until show() is called.
class FootNote : public Node {
public:
    FootNote(float cx, float cy, float w);
    void show(const std::string& text);
    const Label& label() const { return *label_; }

private:
    Label* label_;
};

}  // namespace versario
