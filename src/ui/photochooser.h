// Choosing a cover: pickCover() opens the device's photo picker for a cover file and tells the
// player when nothing was written (a file that is not a picture, a picture too large or that cannot
// be read, a storage that failed); while the picker is open, the stage draws the chooser layer over
// the screen: a thumbnail of every picture in its folder (a placeholder until the picker's threads
// have decoded it, the camera's own preview first where the photo keeps one, a few textures made a
// frame, only for the rows near the view, a bounded number kept and all of them let go when it
// closes) and the folder's name or, where the system has
// a file chooser of its own (the browser's), a button that opens it; and a cancel button.
#pragma once

#include <memory>
#include <string>

#include "data/lang.h"
#include "ui/node.h"

namespace versario {

class Stage;

// Opens the photo picker for the file at destPath. The answer may come long after the screen that
// asked has gone: a written cover is shown fresh from then on, a picture refused or a failed write
// is told in an alert (the cover before stays), a cancel leaves everything as it was.
void pickCover(Stage& stage, Lang lang, const std::string& destPath);

// The chooser over the screen while the photo picker is open (made by the stage).
std::unique_ptr<Node> buildPickerLayer(Stage& stage);

// The chooser's tiles in view in the frame last drawn, and how many of them showed a picture (the
// photo, its preview or the stand-in of one that cannot be shown): the measure of how soon the
// chooser shows its photos.
struct ChooserTiles {
    size_t inView = 0;
    size_t shown = 0;
};
ChooserTiles chooserTiles(const Node& layer);

}  // namespace versario
