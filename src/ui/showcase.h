// Pieces of the screens that put one thing on show: the screen's title under its icon, and a
// cover picture in its frame.
//
//   Node& title = addTitleBlock(*this, col.left(), col.width(), "RELEASE", "images/release.png", 34);
//   Node& cover = addCoverTile(*this, cx, 0, 120, coverFile(stage().services().documents, "single", 12));
#pragma once

#include <cstdint>
#include <string>

#include "data/lang.h"
#include "ui/node.h"

namespace versario {

// A screen's title: its icon tinted in the card blue and the title in the display face beneath,
// centred across w; the node is as tall as both.
Node& addTitleBlock(Node& parent, float x, float w, const std::string& title, const std::string& picture,
                    float titleSize, float iconSize = 40);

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

// Tells the player that an action could not be saved, and why.
void alertNotSaved(Stage& stage, Lang lang);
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
