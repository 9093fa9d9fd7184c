// Drawing the discography's rows.
#include "ui/songrows.h"

#include <algorithm>

#include "ui/textfit.h"

namespace versario {

namespace {

// Lays out two kinds of list row: a cover with lines of text beside it, and a rank with a title.
// The caller's row gives the width; the code here sets its height, adds the panel first so that it
// lies beneath, then adds and fits the labels. Heights come from functions of their own, which can
// be called without building a row. Labels are fitted before they are placed, because centring the
// block of text needs their final heights.
constexpr float kPad = 10;
constexpr float kTitleSize = 14;
constexpr float kDateSize = 11;
constexpr float kLineSize = 11;
constexpr float kRecord = 0.34f;  // how far the record peeks out, as a part of the cover

}  // namespace

Node& addFramedCover(Node& parent, const std::string& picture, float x, float y, float size, float frame) {
    auto& box = parent.add<Box>(x, y, size + 2 * frame, size + 2 * frame, theme::kPanelDark, 6);
    auto& cover = box.add<Image>(picture, frame, frame, size, size);
    (void)cover;
    return box;
}

// The 8 is a frame of 4 on both sides, the default of addFramedCover(), and must agree with
// frameSide in addCoverRow(). A cover of 48 gives 48 + 8 + 20 = 76; one under 28 gets the least
// height, 56.
float coverRowHeight(float cover) { return std::max(cover + 8 + 2 * kPad, 56.f); }

Button* addCoverRow(Node& row, const CoverRow& spec) {
    const float h = coverRowHeight(spec.cover);
    row.h = h;
    Button* button = nullptr;
    Node* body = &row;
    if (spec.onTap) {
        button = &row.add<Button>(0, 0, row.w, h);
        button->onTap = spec.onTap;
        button->id = spec.id;
        body = button;
    }
    body->add<Box>(0, 0, row.w, h, theme::kPanel, theme::kRadius);
    const float frameSide = spec.cover + 8;
    const float coverY = (h - frameSide) / 2;
    float textX = kPad + frameSide + 12;
    if (spec.onRecord) {
        // The record stands behind the sleeve, half out at the right.
        const float peek = spec.cover * kRecord;
        // Added before the framed cover so that the sleeve hides its left part; the 4 is the
        // frame's width. For a cover of 48 the peek is 16.32, and the text moves right by as much.
        auto& record = body->add<Image>("images/record.png", kPad + 4 + peek, coverY + 4, spec.cover, spec.cover);
        (void)record;
        textX += peek;
    }
    addFramedCover(*body, spec.picture, kPad, coverY, spec.cover);

    const float textW = row.w - textX - kPad;
    std::vector<Label*> lines;
    auto& title = body->add<Label>(spec.title, Face::Bold, kTitleSize, theme::kText);
    // A large cover leaves room for a long title on two lines; beside a small one it is cut.
    if (spec.cover >= 64) {
        fitLabelInLines(title, textW, 2, 11);
    } else {
        fitOneLine(title, textW, 11);
    }
    lines.push_back(&title);
    if (!spec.date.empty()) {
        auto& date = body->add<Label>(spec.date, Face::Italic, kDateSize, theme::kMuted);
        fitOneLine(date, textW, 9.5f);
        lines.push_back(&date);
    }
    Label* figure = nullptr;
    if (!spec.line.empty()) {
        auto& line = body->add<Label>(spec.line, Face::Text, kLineSize, theme::kMuted);
        // The icon's room is taken off before fitting, so that icon and words together stay within
        // textW.
        fitOneLine(line, spec.lineCounts ? textW - figureIconRoom(kLineSize) : textW, 9.5f);
        lines.push_back(&line);
        if (spec.lineCounts) figure = &line;
    }
    if (!spec.badge.empty()) {
        auto& badge = body->add<Label>(spec.badge, Face::Bold, 13, spec.badgeColor);
        fitOneLine(badge, textW, 10);
        lines.push_back(&badge);
    }
    float total = 0;
    for (const Label* l : lines) total += l->h;
    float y = (h - total) / 2;
    for (Label* l : lines) {
        l->at(textX, y);
        y += l->h;
    }
    // Waits until the loop above has given the line its place.
    if (figure) addFigureIcon(*figure, *spec.lineCounts);
    return button;
}

float rankRowHeight(const RankRow& spec) { return spec.line.empty() ? 40 : 50; }

void addRankRow(Node& row, const RankRow& spec) {
    const float h = rankRowHeight(spec);
    row.h = h;
    row.add<Box>(0, 0, row.w, h, theme::kPanel, theme::kRadius);
    auto& rank = row.add<Label>(spec.rank, Face::Display, spec.rankSize, spec.rankColor, Align::Center);
    fitOneLine(rank, spec.rankWidth, 12);
    rank.fixWidth(spec.rankWidth).at(kPad - 2, (h - rank.h) / 2);
    const float textX = kPad + spec.rankWidth + 4, textW = row.w - textX - kPad;
    auto& title = row.add<Label>(spec.title, Face::Bold, 13.5f, theme::kText);
    fitOneLine(title, textW, 10.5f);
    float total = title.h;
    Label* line = nullptr;
    if (!spec.line.empty()) {
        line = &row.add<Label>(spec.line, Face::Text, kLineSize, theme::kMuted);
        fitOneLine(*line, spec.lineCounts ? textW - figureIconRoom(kLineSize) : textW, 9.5f);
        total += line->h;
    }
    // Title and line are centred as one block; without a line, total is the title's height alone.
    title.at(textX, (h - total) / 2);
    if (line) {
        line->at(textX, title.y + title.h);
        if (spec.lineCounts) addFigureIcon(*line, *spec.lineCounts);
    }
}

}  // namespace versario
