// The list screen and its list, whose rows are made only near the view.
#include "ui/listscreen.h"

#include <algorithm>
#include <cmath>

#include "ui/layout.h"
#include "ui/screentitle.h"
#include "ui/textfit.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace versario {

// Keeps a height and a top for every row but nodes only for rows near the view. Heights start as
// guesses, place turns them into tops, and refresh makes the missing rows, replaces wrong guesses
// with real heights and drops distant rows. tick repeats this each frame after the scroll view has
// had its turn. heights_, measured_ and tops_ must stay in step with the row count, and made_ must
// hold only nodes still in the content. The free functions build on this: one fills a row with a
// button, the other assembles a whole screen around the list.
ListView::ListView(float x, float y, float w, float h, size_t count, RowBuilder build, RowHeight height, float gap)
    : ScrollView(Axis::Vertical, x, y, w, h), build_(std::move(build)), guess_(std::move(height)), gap_(gap) {
    heights_.resize(count);
    measured_.assign(count, false);
    for (size_t i = 0; i < count; ++i) heights_[i] = guess_ ? std::max(1.f, guess_(i)) : 48.f;
    length_ = &content().add<Node>(0, 0, 0, 0);
    place();
    refresh();
}

Node* ListView::row(size_t i) const {
    auto it = made_.find(i);
    return it == made_.end() ? nullptr : it->second;
}

// Recomputes every top from the heights and moves the made rows along. Heights 48 and 60 with a
// gap of 8 give tops 0 and 56 and an end at 116, since the last row has no gap after it.
void ListView::place() {
    tops_.resize(heights_.size() + 1);
    float y = 0;
    for (size_t i = 0; i < heights_.size(); ++i) {
        tops_[i] = y;
        y += heights_[i] + gap_;
    }
    tops_.back() = heights_.empty() ? 0 : y - gap_;
    length_->h = tops_.back();
    for (auto& [i, node] : made_) node->y = tops_[i];
}

void ListView::setCount(size_t n) {
    const size_t old = heights_.size();
    if (n < old) {
        // The map is ordered by row, so everything from lower_bound(n) on is past the new end.
        // These nodes go before the arrays shrink, because place looks up a top for every made
        // row.
        for (auto it = made_.lower_bound(n); it != made_.end();) {
            content().removeChild(it->second);
            it = made_.erase(it);
        }
        heights_.resize(n);
        measured_.resize(n);
        place();
        // The content has become shorter, so the current offset is put through scrollTo again.
        scrollTo(offset());
        return;
    }
    heights_.resize(n);
    measured_.resize(n, false);
    tops_.resize(n + 1);
    // Only the new rows are placed, so that adding rows one by one stays cheap.
    float y = old > 0 ? tops_[old - 1] + heights_[old - 1] + gap_ : 0;
    for (size_t i = old; i < n; ++i) {
        heights_[i] = guess_ ? std::max(1.f, guess_(i)) : 48.f;
        tops_[i] = y;
        y += heights_[i] + gap_;
    }
    tops_[n] = n > 0 ? y - gap_ : 0;
    length_->h = tops_[n];
}

// The builder sees a row that already has its place and width but no height. The result is at
// least 1, like the guesses, so no row is empty.
Node& ListView::make(size_t i) {
    auto& row = content().add<Node>(0, tops_[i], w, 0);
    if (build_) build_(row, i);
    if (row.h <= 0) {
        // A child's foot is its anchor point less the part above it, plus its height: y 20,
        // anchorY 0.5 and h 40 reach down to 40.
        for (const auto& ch : row.children()) row.h = std::max(row.h, ch->y - ch->anchorY * ch->h + ch->h);
    }
    row.h = std::max(1.f, row.h);
    return row;
}

void ListView::scrollToRow(size_t i) {
    if (i >= count()) return;
    scrollTo(tops_[i]);
    refresh();
    // The rows made on the way may have moved row i: once more, now that its place is known.
    scrollTo(tops_[i]);
    refresh();
}

void ListView::refresh() {
    const size_t n = count();
    if (n == 0) return;
    // Rows are made half a screen beyond either edge and dropped a screen and a half beyond.
    const float margin = std::max(h * 0.5f, 120.f);
    auto firstBelow = [&](float y) {  // the first row whose bottom lies below y
        size_t lo = 0, hi = n;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (tops_[mid] + heights_[mid] <= y) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    };
    auto firstFrom = [&](float y) {  // the first row that starts at or below y
        return static_cast<size_t>(std::lower_bound(tops_.begin(), tops_.begin() + static_cast<ptrdiff_t>(n), y) -
                                   tops_.begin());
    };
    // A guess corrected above what is in view would move it; the first row in view stays put.
    for (int pass = 0; pass < 4; ++pass) {
        const float view = offset();
        // firstBelow returns n when the view lies past the last row, hence the limit.
        const size_t anchor = std::min(firstBelow(view), n - 1);
        // With the anchor's top at 500 and the view at 520 the shift is -20. If rows above grow by
        // 30, the top becomes 530 and the scroll goes to 550, so the anchor does not move on the
        // screen.
        const float anchorShift = tops_[anchor] - view;
        const size_t first = firstBelow(view - margin);
        const size_t last = firstFrom(view + h + margin);
        bool corrected = false;
        for (size_t i = first; i < last && i < n; ++i) {
            if (made_.count(i)) continue;
            Node& r = make(i);
            made_[i] = &r;
            // A row corrects the list only the first time it is made, not when it is made again
            // after being dropped.
            if (!measured_[i]) {
                measured_[i] = true;
                if (r.h != heights_[i]) {
                    heights_[i] = r.h;
                    corrected = true;
                }
            }
        }
        if (!corrected) break;
        place();
        if (view > 0) scrollTo(tops_[anchor] - anchorShift);
    }
    // Rows far from the view are dropped.
    const float keepFrom = offset() - 3 * margin, keepTo = offset() + h + 3 * margin;
    for (auto it = made_.begin(); it != made_.end();) {
        const float top = tops_[it->first];
        if (top + heights_[it->first] < keepFrom || top > keepTo) {
            content().removeChild(it->second);
            it = made_.erase(it);
        } else {
            ++it;
        }
    }
}

void ListView::tick(double ms) {
    ScrollView::tick(ms);
    refresh();
}

// ---------------------------------------------------------------------------------------------

Button& addRowButton(Node& row, const std::string& caption, const std::string& subline,
                     std::function<void()> onTap, float minHeight, Face sublineFace) {
    const float pad = 14, inner = row.w - 2 * pad;
    auto& b = row.add<Button>(0, 0, row.w, 0);
    auto& body = b.add<Box>(0, 0, row.w, 0, theme::kPanelLight, 12);
    auto& top = b.add<Label>(caption, Face::Bold, 15, theme::kText, Align::Center);
    fitLabel(top, inner, 12, 12);
    float lines = top.h;
    Label* sub = nullptr;
    if (!subline.empty()) {
        sub = &b.add<Label>(subline, sublineFace, theme::kSmallSize, theme::kMuted, Align::Center);
        fitLabel(*sub, inner, 9.5f, 9.5f);
        lines += sub->h;
    }
    // The height can only be set once both texts are fitted: lines of 18 and 15 need 33 + 20 = 53,
    // more than the default minimum of 46. The button and its body were added with height 0 and
    // take theirs here.
    row.h = b.h = body.h = std::max(minHeight, lines + 20);
    top.fixWidth(inner).at(pad, (row.h - lines) / 2);
    if (sub) sub->fixWidth(inner).at(pad, top.y + top.h);
    b.onTap = std::move(onTap);
    return b;
}

ListView& addListScreen(Scene& scene, ListScreen spec) {
    const float W = scene.w, H = scene.h, m = theme::kMargin;
    float top = spec.top;
    if (top <= 0) {
        // The screen's title in the title band, its heading picture above it.
        top = underTitle(addScreenTitle(scene, spec.title, spec.heading), H);
    }
    const float bottom = H - kBackBand;
    auto& list = scene.add<ListView>(m, top, W - 2 * m, bottom - top, spec.count, std::move(spec.row),
                                     std::move(spec.rowHeight), spec.gap);
    if (spec.count == 0 && !spec.emptyText.empty()) {
        if (spec.emptyPicture.empty()) {
            auto& note = scene.add<Label>(spec.emptyText, Face::Text, theme::kBodySize, theme::kMuted, Align::Center,
                                          W - 4 * m);
            note.at(2 * m, top + 16);
        } else {
            addEmptyNote(scene, spec.emptyPicture, spec.emptyText, W / 2, top + (bottom - top) * 0.25f, W - 4 * m);
        }
    }
    addListFade(scene, list);
    Stage& stage = scene.stage();
    std::function<void()> back = spec.onBack;
    // The scene name is copied into the closure because spec ends with this call.
    if (!back) back = [&stage, target = spec.back] { stage.open(target); };
    Button& button = addBackButton(scene, std::move(back));
    if (spec.backAtLeft) button.x = m + button.w / 2;
    return list;
}

}  // namespace versario
