// The layout column.
#include "ui/layout.h"

#include <algorithm>

#include "ui/node.h"
#include "ui/screentitle.h"
#include "ui/stage.h"
#include "ui/widgets.h"

namespace versario {

// Builds a column in two steps: add, fill and gap only queue pieces through push, and place then
// walks the queue downwards, setting positions and running the fill builders. Before that walk,
// spare height goes to share, while a shortage is taken from the gaps. The queue outlives place,
// so box can answer afterwards. roominess is linear and clamped: height 590 with tall 700 gives
// 110 / 220 = 0.5.
float roominess(float height, float tall) { return std::clamp((height - 480) / (tall - 480), 0.f, 1.f); }

Column::Column(float x, float top, float width, float bottom) : x_(x), top_(top), width_(width), bottom_(bottom) {}

// Only a negative footBand selects kBackBand; 0 runs the column down to the scene's foot.
Column::Column(const Scene& scene, float top, float footBand, float maxWidth)
    : top_(top), bottom_(scene.h - (footBand < 0 ? kBackBand : footBand)) {
    width_ = std::min(scene.w - 2 * theme::kMargin, maxWidth);
    x_ = (scene.w - width_) / 2;
}

Column::Column(const Scene& scene, const ScreenTitle& title, float footBand, float maxWidth)
    : Column(scene, underTitle(title, scene.h), footBand, maxWidth) {}

// A part that follows another gets the theme's gap first, unless a gap was given since. The first
// part gets none, and gaps given in a row add up.
void Column::push(Piece p) {
    if (!p.isGap) {
        const bool first = std::none_of(pieces_.begin(), pieces_.end(), [](const Piece& q) { return !q.isGap; });
        if (!first && !gapPending_) {
            Piece g;
            g.isGap = true;
            g.size = theme::kGap;
            pieces_.push_back(g);
        }
        gapPending_ = false;
    } else {
        gapPending_ = true;
    }
    pieces_.push_back(std::move(p));
}

// The height is read now and the node is kept by address, so it must still exist when place runs.
Column& Column::add(Node& node, float weight, float maxExtra) {
    Piece p;
    p.size = node.h;
    p.weight = weight;
    p.maxExtra = maxExtra;
    p.node = &node;
    push(std::move(p));
    return *this;
}

Column& Column::fill(float minHeight, float weight, std::function<void(Rect)> build, float maxExtra) {
    Piece p;
    p.size = minHeight;
    p.weight = weight;
    p.maxExtra = maxExtra;
    p.build = std::move(build);
    push(std::move(p));
    return *this;
}

Column& Column::gap(float size, float weight, float maxExtra) {
    Piece p;
    p.isGap = true;
    p.size = size;
    p.weight = weight;
    p.maxExtra = maxExtra;
    push(std::move(p));
    return *this;
}

float Column::used() const {
    float sum = 0;
    for (const Piece& p : pieces_) sum += p.size;
    return sum;
}

// Water-filling: the spare goes out by weight; a piece that reaches its limit keeps its limit and
// what it would have had goes round again to those still below theirs.
void Column::share(float spare) {
    for (Piece& p : pieces_) p.extra = 0;
    // Spare 100 over two weights of 1, the first limited to 20: round one gives 20 and 50, round
    // two gives the remaining 30 to the second.
    for (int round = 0; round < 64 && spare > 0.001f; ++round) {
        float weights = 0;
        for (const Piece& p : pieces_)
            if (p.weight > 0 && p.extra < p.maxExtra) weights += p.weight;
        if (weights <= 0) return;
        float given = 0;
        for (Piece& p : pieces_) {
            if (p.weight <= 0 || p.extra >= p.maxExtra) continue;
            const float want = spare * p.weight / weights;
            const float take = std::min(want, p.maxExtra - p.extra);
            p.extra += take;
            given += take;
        }
        spare -= given;
    }
}

float Column::place() {
    const float room = bottom_ - top_;
    const float total = used();
    float squeeze = 0;  // the fraction every gap gives up when the parts do not fit
    if (total > room) {
        float gaps = 0;
        for (const Piece& p : pieces_)
            if (p.isGap) gaps += p.size;
        // With room 400, parts of 390 and gaps of 40 the ratio is 30 / 40, capped at 0.5: the gaps
        // keep 20 and the column overruns by 10.
        if (gaps > 0) squeeze = std::min(0.5f, (total - room) / gaps);
        share(0);
    } else {
        share(room - total);
    }
    float y = top_;
    for (Piece& p : pieces_) {
        p.y = y;
        const float size = (p.isGap ? p.size * (1 - squeeze) : p.size) + p.extra;
        if (p.node) {
            p.node->h = size;
            // y is where the node's anchor stands: a node 40 tall with anchorY 0.5 and its top at
            // 100 gets 120.
            p.node->y = y + p.node->anchorY * size;
        }
        if (p.build) p.build({x_, y, width_, size});
        y += size;
    }
    // Trailing gaps end nothing: the last part's foot is what the caller goes on from.
    for (auto it = pieces_.rbegin(); it != pieces_.rend() && it->isGap; ++it) y = it->y;
    return y;
}

Rect Column::box(size_t part) const {
    size_t n = 0;
    for (const Piece& p : pieces_) {
        if (p.isGap) continue;
        if (n++ == part) return {x_, p.y, width_, p.size + p.extra};
    }
    return {};
}

}  // namespace versario
