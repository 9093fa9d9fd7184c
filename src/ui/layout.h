// The layout column: a cursor that stacks the parts of a screen down its content area, with the
// theme's gap between two parts, and shares the spare height of a tall screen out between the
// parts and gaps given a weight. Parts are laid out for the smallest screen (320 x 480); what a
// taller screen has beyond that goes, by weight, to what should grow.
//
//   Column col(*this);                 // margin to margin, from the top down to the back band
//   col.add(title).gap(theme::kGap, 1).add(panel);
//   col.fill(160, 1, [&](Rect r) { buildChart(r); });
//   col.place();                       // sets every part's y; fills are built at their size
//
// A part never overlaps the one before it: when the parts do not fit, the gaps give up to half
// of themselves, and past that the column runs on below its bottom rather than stacking parts on
// top of one another.
#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "ui/geometry.h"
#include "ui/theme.h"

namespace versario {

class Node;
class Scene;
class ScreenTitle;

// How roomy a screen of this height is: 0 on the smallest (480 units), 1 from `tall` on; for
// sizes that grow a little with the screen (a field's height, a title's type).
float roominess(float height, float tall = 700);
inline float between(float small, float large, float t) { return small + (large - small) * t; }
// A size that grows with the screen's roominess, from small to large.
struct Growing {
    float small = 0, large = 0;
    float at(float t) const { return between(small, large, t); }
};

class Column {
public:
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    // The column from top to bottom, across x .. x + width.
    Column(float x, float top, float width, float bottom);
    // A screen's column: from the margin to the margin (at most maxWidth wide, centred), from top
    // down to the band at the foot that is kept free (the back button's, kBackBand, by default).
    explicit Column(const Scene& scene, float top = theme::kGap, float footBand = -1, float maxWidth = kNoLimit);
    // A screen's column under its title (ui/screentitle.h): the parts start where the title
    // leaves off, never floating lower; what a tall screen has to spare goes where the weights say.
    Column(const Scene& scene, const ScreenTitle& title, float footBand = -1, float maxWidth = kNoLimit);

    float left() const { return x_; }
    float width() const { return width_; }
    float centreX() const { return x_ + width_ / 2; }
    float top() const { return top_; }
    float bottom() const { return bottom_; }

    // A node as a part, as tall as it is; its y is set by place() (its x is left as it is).
    // weight > 0 lets it take a share of the spare height (its h grows, at most by maxExtra).
    Column& add(Node& node, float weight = 0, float maxExtra = kNoLimit);
    // A part made once its box is known: at least minHeight tall, growing by weight.
    Column& fill(float minHeight, float weight, std::function<void(Rect)> build, float maxExtra = kNoLimit);
    // A gap in place of the theme's gap before the next part (and a gap may grow too).
    Column& gap(float size, float weight = 0, float maxExtra = kNoLimit);
    // A gap of nothing that takes a share of the spare height: a spring at the top and one at the
    // bottom centre the parts between them.
    Column& spring(float weight = 1) { return gap(0, weight); }

    // The height the parts and gaps take before any sharing.
    float used() const;
    // Lays the parts out: shares the spare height out, sets each node's y (and h when it grows),
    // builds the fills. Returns where the last part ends.
    float place();
    // A part's box once placed, by the order it was added in (gaps not counted).
    Rect box(size_t part) const;

private:
    struct Piece {
        bool isGap = false;
        float size = 0;
        float weight = 0;
        float maxExtra = kNoLimit;
        Node* node = nullptr;
        std::function<void(Rect)> build;
        float extra = 0;  // its share, set by place()
        float y = 0;
    };
    void push(Piece p);
    void share(float spare);

    float x_, top_, width_, bottom_;
    std::vector<Piece> pieces_;
    bool gapPending_ = false;  // a gap was given in place of the theme's gap before the next part
};

}  // namespace versario
