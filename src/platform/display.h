// Display settings: the content area that layouts are written in, and how it maps to pixels.
#pragma once

namespace versario {

struct ContentArea {
    int width = 320;
    int height = 480;
};

// The content area for a screen of the given pixel size: 320 wide on screens taller than 3:2,
// 480 high on wider ones, the other side following the aspect ratio (rounded up).
ContentArea contentAreaFor(int pixelWidth, int pixelHeight);

// Uniform letterboxed fit of the content area into the pixel screen.
struct Letterbox {
    float scale = 1;    // pixels per content unit
    float offsetX = 0;  // pixels of border on the left
    float offsetY = 0;  // pixels of border on the top
};
Letterbox letterboxFor(ContentArea area, int pixelWidth, int pixelHeight);

// The sets every picture of the game comes in: one drawn n x m units has n*f x m*f pixels in the
// set of factor f (name.png, name@2.png, name@3.png, name@4.png), smallest first.
struct PictureSet {
    const char* suffix;
    int factor;
};
inline constexpr PictureSet kPictureSets[] = {{"", 1}, {"@2", 2}, {"@3", 3}, {"@4", 4}};
// A picture is never stretched more than this over its pixels: past it, its edges blur.
constexpr float kPictureStretchLimit = 1.25f;

// The set to draw at a content scale (pixels per unit): the smallest whose pixels, stretched at
// most kPictureStretchLimit times, fill what the screen draws; past the largest set's reach, that
// one. 390 x 844 at pixel ratio 3 (scale 3.66) draws @3, 360 x 800 at ratio 2 (2.25) draws @2.
const PictureSet& pictureSetFor(float scale);
const char* pictureSuffixFor(float scale);

constexpr int kFramesPerSecond = 30;
constexpr const char* kAppName = "Versario";
constexpr const char* kAppVersion = "20.8.22";

}  // namespace versario
