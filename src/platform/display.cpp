// Content area, letterbox and picture variant rules.
#include "platform/display.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace versario {

ContentArea contentAreaFor(int pixelWidth, int pixelHeight) {
    ContentArea area;
    if (pixelWidth <= 0 || pixelHeight <= 0) return area;
    const double r = static_cast<double>(pixelHeight) / pixelWidth;
    // Rounded up, with a small tolerance so that an exact product is not pushed one unit up
    // by the floating-point division (1536 x 2048 gives exactly 360).
    auto up = [](double v) { return static_cast<int>(std::ceil(v - 1e-9)); };
    area.width = r > 1.5 ? 320 : up(480.0 / r);
    area.height = r < 1.5 ? 480 : up(320.0 * r);
    return area;
}

Letterbox letterboxFor(ContentArea area, int pixelWidth, int pixelHeight) {
    Letterbox box;
    box.scale = std::min(static_cast<float>(pixelWidth) / area.width, static_cast<float>(pixelHeight) / area.height);
    box.offsetX = (pixelWidth - area.width * box.scale) / 2;
    box.offsetY = (pixelHeight - area.height * box.scale) / 2;
    return box;
}

const PictureSet& pictureSetFor(float scale) {
    for (const PictureSet& set : kPictureSets) {
        if (set.factor * kPictureStretchLimit >= scale) return set;
    }
    return std::end(kPictureSets)[-1];
}

const char* pictureSuffixFor(float scale) { return pictureSetFor(scale).suffix; }

}  // namespace versario
