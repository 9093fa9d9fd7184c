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

// Which picture variant to use at a content scale: "", "@2" from 1.8, "@4" from 3.6.
const char* pictureSuffixFor(float scale);

constexpr int kFramesPerSecond = 30;
constexpr const char* kAppName = "Versario";
constexpr const char* kAppVersion = "20.8.22";

}  // namespace versario
