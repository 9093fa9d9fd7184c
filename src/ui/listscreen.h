// The scrolling list screen: the screen title (ui/screentitle.h: a heading picture over the
// title), a column of rows, the note an empty list shows, the fade at the list's lower edge and the
// back button.
//
// Rows are made only near the part in view: as the list scrolls, rows that come near are made by
// the screen's row builder and those far away are dropped, so a list of tens of thousands of rows
// costs what a screenful does. A row's height is known once it is made; until then the list uses
// the screen's guess (rowHeight) and corrects its length as rows are made, keeping what is on the
// screen where it stands.
//
//   addBackground(*this);
//   ListScreen spec;
//   spec.title = kTexts.get(lang(), kTitle);
//   spec.heading = "images/news.png";
//   spec.count = ids.size();
//   spec.row = [this](Node& row, size_t i) { row.h = addNewsCard(row, ...); };
//   spec.rowHeight = [](size_t) { return 60.f; };
//   spec.emptyPicture = "images/news.png";
//   spec.emptyText = kTexts.get(lang(), kEmpty);
//   spec.back = "home";
//   addListScreen(*this, std::move(spec));
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "ui/node.h"
#include "ui/stage.h"

namespace versario {

// Fills a row (a node as wide as the list, at its place) for item i and sets row.h; a row left
// with h = 0 is as tall as its children reach.
using RowBuilder = std::function<void(Node& row, size_t i)>;
// The height of row i: exact when it is known without making the row, or a guess that the list
// corrects once the row is made.
using RowHeight = std::function<float(size_t i)>;

// A vertical scroll view whose rows are made only near the view.
class ListView : public ScrollView {
public:
    ListView(float x, float y, float w, float h, size_t count, RowBuilder build, RowHeight height, float gap = 8);

    size_t count() const { return heights_.size(); }
    // Rows added at the end (or taken from it) after the list was made; they are made on the next
    // frame, like rows that scroll into view.
    void setCount(size_t count);
    // Row i's top within the list (its guess until the row has been made).
    float rowTop(size_t i) const { return tops_[i]; }
    // The rows made now (for tests and benchmarks) and row i when it is made.
    size_t madeRows() const { return made_.size(); }
    Node* row(size_t i) const;
    // Scrolls so that row i stands at the top (or as far up as the list allows).
    void scrollToRow(size_t i);

    // Makes the rows near the view and drops those far from it; called every frame.
    void refresh();
    void tick(double ms) override;

private:
    void place();
    Node& make(size_t i);

    RowBuilder build_;
    RowHeight guess_;
    float gap_;
    std::vector<float> heights_;
    std::vector<float> tops_;  // count + 1 entries: where each row starts, then the list's end
    std::vector<bool> measured_;
    std::map<size_t, Node*> made_;
    Node* length_ = nullptr;  // an empty node as long as the list, so the scroll view knows its end
};

// Everything a list screen is made of. The screen adds its background first.
struct ListScreen {
    std::string title;          // the screen's title
    std::string heading;        // the picture over the title
    float top = 0;              // where the list starts on a screen that draws its own top part
    size_t count = 0;
    RowBuilder row;
    RowHeight rowHeight;        // exact or a guess, see RowHeight
    float gap = 8;              // between rows
    std::string emptyPicture;   // what an empty list shows: a faint picture over a sentence
    std::string emptyText;
    std::string back;           // the screen the back button opens...
    std::function<void()> onBack;  // ...or what it does
    bool backAtLeft = false;    // the back button at the bottom left, leaving the foot's middle free
};

// Adds the title, the list, the empty note, the fade and the back button to the scene.
ListView& addListScreen(Scene& scene, ListScreen spec);

// A row that is a wide button: a caption over an optional muted second line, each set smaller and
// then on two lines when it is long, so that no text comes nearer than the padding to the edges.
// The button fills the row, as tall as its lines need and at least minHeight; sets row.h.
Button& addRowButton(Node& row, const std::string& caption, const std::string& subline,
                     std::function<void()> onTap, float minHeight = 46, Face sublineFace = Face::Text);

// Items of a long list read a page at a time as their rows are made: read(first, count) returns
// the items from first on, in list order. A few pages are kept; the others are read again when
// their rows come back into view.
template <class T>
class PagedItems {
public:
    using Reader = std::function<std::vector<T>(size_t first, size_t count)>;
    explicit PagedItems(Reader read, size_t pageSize = 32, size_t keep = 8)
        : read_(std::move(read)), pageSize_(pageSize), keep_(keep) {}

    // Item i, or nullptr when the reader has no such item (the list changed under it).
    const T* at(size_t i) {
        const size_t page = i / pageSize_;
        auto it = pages_.find(page);
        if (it == pages_.end()) {
            if (pages_.size() >= keep_) {
                // The page furthest from the one asked for goes.
                auto far = pages_.begin();
                for (auto p = pages_.begin(); p != pages_.end(); ++p)
                    if (distance(p->first, page) > distance(far->first, page)) far = p;
                pages_.erase(far);
            }
            it = pages_.emplace(page, read_(page * pageSize_, pageSize_)).first;
        }
        const size_t k = i % pageSize_;
        return k < it->second.size() ? &it->second[k] : nullptr;
    }

private:
    static size_t distance(size_t a, size_t b) { return a > b ? a - b : b - a; }
    Reader read_;
    size_t pageSize_, keep_;
    std::map<size_t, std::vector<T>> pages_;
};

// Items read a page at a time by the ids of a list's rows: rows holds every row's id in list order
// (read up front; it may be filled after the items are made), read(ids) gives the items of a run
// of them in that order.
template <class Read>
auto pagedRows(const std::vector<int64_t>& rows, Read read) {
    using Item = typename std::invoke_result_t<Read&, std::span<const int64_t>>::value_type;
    return PagedItems<Item>([&rows, read = std::move(read)](size_t first, size_t n) {
        const size_t end = std::min(rows.size(), first + n);
        return read(std::span(rows).subspan(first, end - first));
    });
}

}  // namespace versario
