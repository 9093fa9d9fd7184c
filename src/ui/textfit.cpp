// Measuring, setting smaller and cutting texts to their room.
#include "ui/textfit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace versario {

namespace {

// A label laid out only to be measured.
Label probe(const std::string& text, Face face, float size, float wrap = 0) {
    // The label belongs to no scene and lives just long enough for the caller to read its width,
    // height or line count.
    return Label(text, face, size, Color{}, Align::Left, wrap);
}

// Cuts the label's text to its longest prefix, ending in "…", for which fits() holds, by halving
// over the cut point: a text of any length costs a handful of layouts. Spaces before the "…" are
// dropped; when no prefix fits, the "…" alone is left.
template <typename Fits>
void shortenUntil(Label& label, const Fits& fits) {
    // The search works on its own copy, because each trial replaces the label's text. At most 400
    // code points are kept, so there are at most 400 cut points and nine halvings settle them.
    const std::u32string text = decodeUtf8(shownPrefix(label.text()));
    auto cutTo = [&](size_t n) {
        while (n > 0 && text[n - 1] == U' ') --n;
        return encodeUtf8(std::u32string_view(text).substr(0, n)) + "…";
    };
    // Callers come here only when the whole text does not fit, so the longest candidate drops at
    // least one code point. In the loop, lo is a length that fits, or 0 for the bare "…", which is
    // never tested.
    size_t lo = 0, hi = text.empty() ? 0 : text.size() - 1;
    while (lo < hi) {
        // The middle is rounded up: with lo 3 and hi 4 it is 4. Rounded down it would be 3 again,
        // and lo = mid would loop forever.
        const size_t mid = lo + (hi - lo + 1) / 2;
        label.setText(cutTo(mid));
        if (fits()) lo = mid;
        else hi = mid - 1;
    }
    // The last trial may have been one that failed, so the winning cut is set once more.
    label.setText(cutTo(lo));
}

}  // namespace

float textWidth(const std::string& text, Face face, float size) { return probe(text, face, size).w; }

float textHeight(const std::string& text, Face face, float size, float wrap) {
    return probe(text, face, size, wrap).h;
}

size_t textLines(const std::string& text, Face face, float size, float wrap) {
    return probe(text, face, size, wrap).lineCount();
}

float widestWord(const std::string& text, Face face, float size) {
    // Only the part that can be shown counts. Reading with >> splits at line breaks as well as
    // spaces and yields no empty words, so a blank text gives 0.
    std::istringstream in{std::string(shownPrefix(text))};
    float widest = 0;
    for (std::string word; in >> word;) widest = std::max(widest, textWidth(word, face, size));
    return widest;
}

// Takes width as proportional to size: 15 with natural 200 and room 150 gives 11.25, which becomes
// 11. Real glyph widths may differ slightly, so a caller that needs a hard limit still has to cut
// afterwards.
float sizeForWidth(float size, float natural, float room, float minSize) {
    if (natural <= room) return size;
    return std::max(minSize, std::floor(size * room / natural * 2) / 2);
}

void resizeLabel(Label& label, float size) {
    if (label.size == size) return;
    label.size = size;
    // A label lays its text out again only when the text changes, so give it back its text.
    const std::string text = label.text();
    // Emptying the label first makes the next call a real change of text, which brings on the new
    // layout.
    label.setText("");
    label.setText(text);
}

// The last step is clamped, so a minSize off the half-unit grid is met exactly. The label may
// still be too wide on return; fitOneLine cuts it then.
void shrinkToFit(Label& label, float maxWidth, float minSize) {
    while (label.w > maxWidth && label.size > minSize) resizeLabel(label, std::max(minSize, label.size - 0.5f));
}

void shrinkPairToFit(Label& first, Label& second, float room, float minSize) {
    while (first.w + second.w > room && second.size > minSize) {
        resizeLabel(first, first.size - 0.5f);
        resizeLabel(second, second.size - 0.5f);
    }
}

// The step must be above 0, or a text that does not fit keeps the loop going forever. From 20 down
// to 16 by 2 it tries 20, 18 and 16.
bool wrapInLines(Label& label, float maxWidth, size_t maxLines, float fromSize, float minSize, float step) {
    label.wrap = maxWidth;
    for (float size = fromSize; size >= minSize; size -= step) {
        resizeLabel(label, size);
        // resizeLabel returns early when the size is unchanged, so on the first pass the new wrap
        // width may take effect only through this call.
        label.measure();
        if (label.lineCount() <= maxLines) return true;
    }
    label.wrap = 0;
    label.measure();
    return false;
}

void wrapIfWide(Label& label, float maxWidth) {
    if (label.w <= maxWidth) return;
    label.wrap = maxWidth;
    label.measure();
}

bool breakIfWide(Label& label, float maxWidth, const std::string& broken) {
    if (label.w <= maxWidth) return false;
    label.setText(broken);
    return true;
}

void ellipsize(Label& label, float maxWidth) {
    // An empty label is left empty; the search would turn it into a lone "…".
    if (label.w <= maxWidth || label.text().empty()) return;
    shortenUntil(label, [&] { return label.w <= maxWidth; });
}

std::string ellipsized(const std::string& text, Face face, float size, float maxWidth) {
    Label line = probe(text, face, size);
    ellipsize(line, maxWidth);
    return line.text();
}

void limitLines(Label& label, size_t maxLines) {
    if (label.lineCount() <= maxLines || label.text().empty()) return;
    shortenUntil(label, [&] { return label.lineCount() <= maxLines; });
}

void limitHeight(Label& label, float maxHeight) {
    if (label.h <= maxHeight || label.text().empty()) return;
    shortenUntil(label, [&] { return label.h <= maxHeight; });
}

void fitOneLine(Label& label, float maxWidth, float minSize) {
    shrinkToFit(label, maxWidth, minSize);
    ellipsize(label, maxWidth);
}

void fitLabel(Label& label, float maxWidth, float oneLineMin, float minSize) {
    // The one-line attempt leaves the label at oneLineMin, so the original size is kept here:
    // wrapped lines may be set larger than the single line that failed.
    const float start = label.size;
    shrinkToFit(label, maxWidth, oneLineMin);
    if (label.w <= maxWidth) return;
    float size = start;
    while (size > minSize && widestWord(label.text(), label.face, size) > maxWidth) size -= 0.5f;
    resizeLabel(label, size);
    if (widestWord(label.text(), label.face, size) > maxWidth) {
        // A word too long for the width even at the smallest size (a handle typed without a
        // space) would be broken inside: it stays on one line, cut with "…".
        ellipsize(label, maxWidth);
        return;
    }
    label.wrap = maxWidth;
    label.measure();
}

void fitLabelInLines(Label& label, float maxWidth, size_t maxLines, float minSize) {
    label.wrap = maxWidth;
    label.measure();
    while (label.size > minSize &&
           (label.lineCount() > maxLines || widestWord(label.text(), label.face, label.size) > maxWidth)) {
        resizeLabel(label, std::max(minSize, label.size - 0.5f));
        label.measure();
    }
    // Still too wide here means minSize was reached. Wrapping is switched off before the cut,
    // since ellipsize judges the width of a single line.
    if (widestWord(label.text(), label.face, label.size) > maxWidth) {
        label.wrap = 0;
        label.measure();
        ellipsize(label, maxWidth);
        return;
    }
    limitLines(label, maxLines);
}

void fitLabelWithin(Label& label, float maxWidth, float oneLineMin, float minSize, size_t maxLines) {
    fitLabel(label, maxWidth, oneLineMin, minSize);
    // The second pass starts from the size fitLabel settled on, so it can only go smaller.
    if (label.lineCount() > maxLines) fitLabelInLines(label, maxWidth, maxLines, minSize);
}

float sharedOneLineSize(const std::vector<std::string>& texts, Face face, float size, float room, float minSize) {
    float shared = size;
    // Each text is measured at the full size and the smallest result wins: at 13 with room 100,
    // widths 100 and 130 give 13 and 10, so the group gets 10. No texts at all leave the size as
    // it was.
    for (const std::string& t : texts) shared = std::min(shared, sizeForWidth(size, textWidth(t, face, size), room, minSize));
    return shared;
}

void fitOneLineAlike(const std::vector<Label*>& labels, float room, float minSize) {
    if (labels.empty()) return;
    std::vector<std::string> texts;
    for (const Label* l : labels) texts.push_back(l->text());
    // Face and starting size come from the first label, so the group is expected to share both.
    const float shared = sharedOneLineSize(texts, labels.front()->face, labels.front()->size, room, minSize);
    for (Label* l : labels) {
        l->wrap = 0;
        resizeLabel(*l, shared);
        ellipsize(*l, room);
    }
}

}  // namespace versario
