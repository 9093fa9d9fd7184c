// The photo picker as the game has it on the desktop and headless: the photo library is a folder
// of pictures (the player's pictures folder, or the one given with --photos). While the picker is
// open the game draws its chooser over the screen, with a thumbnail of every picture in the
// folder; a picture dropped onto the window, or named by the headless driver's `pick FILE`,
// answers it as well.
//
// A chosen picture is never copied: it is decoded, cut to the square in its middle, scaled to
// kCoverSize and written as a new JPEG under the cover's name. A file that is not a readable
// picture is refused and nothing is written.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"

namespace versario {

// The side, in pixels, of every cover written, and of the chooser's thumbnails.
inline constexpr int kCoverSize = 512;
inline constexpr int kThumbSize = 160;

// Decodes source, cuts the largest centred square out of it, scales it to size x size and writes
// it to dest as a JPEG (beside dest first, then renamed over it, so a failure never leaves half a
// picture and an earlier dest stays). Unreadable: the source is not a picture SDL_image can read.
PickOutcome saveSquareJpeg(const std::string& source, const std::string& dest, int size, std::string& error);

// Whether a file name looks like a picture the chooser offers (by its extension).
bool looksLikePicture(const std::string& fileName);

// The player's pictures folder: XDG_PICTURES_DIR (from the environment or user-dirs.dirs), else
// ~/Pictures; empty when there is no home folder.
std::string standardPicturesFolder();

class FolderPicker : public PhotoPicker {
public:
    // folder may be empty: the chooser then shows no pictures and only a dropped file answers it.
    explicit FolderPicker(std::string folder = "");
    ~FolderPicker() override;
    FolderPicker(const FolderPicker&) = delete;
    FolderPicker& operator=(const FolderPicker&) = delete;

    void pick(const std::string& destPath, std::function<void(PickOutcome)> onDone) override;
    bool isOpen() const override { return open_; }
    std::string folder() const override { return folder_; }
    std::vector<std::string> photos() override;
    std::string thumbnail(const std::string& photo) override;
    bool answer(const std::string& sourcePath) override;
    bool cancel() override;
    // Why the last answer wrote nothing (for the log; the player is told by the game).
    std::string lastError;

private:
    void finish(PickOutcome outcome);
    std::string folder_;
    bool open_ = false;
    std::string dest_;
    std::function<void(PickOutcome)> onDone_;
    std::string thumbDir_;                       // made when the first thumbnail is
    std::map<std::string, std::string> thumbs_;  // photo -> its thumbnail ("" when unreadable)
};

}  // namespace versario
