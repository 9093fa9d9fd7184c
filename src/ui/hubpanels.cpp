// The home hub's panels.
#include "ui/hubpanels.h"

#include <algorithm>

#include "data/common.h"
#include "ui/clock.h"
#include "ui/text.h"
#include "ui/textfit.h"
#include "ui/theme.h"

namespace versario::hub {

namespace {

constexpr Color kOnCard{1, 1, 1, 0.95f};      // secondary text on the blue card
constexpr Color kHairline{1, 1, 1, 0.07f};    // dividers on the dark panels
constexpr float kPanelPad = 10;

Node& panelAt(Node& parent, const Rect& r) {
    auto& panel = parent.add<Node>(r.x, r.y, r.w, r.h);
    panel.add<Box>(0, 0, r.w, r.h, theme::kPanel, theme::kRadius);
    return panel;
}

// A small caption in capitals over a panel's content.
Label& addCaption(Node& parent, const std::string& text, float x, float y, float maxWidth) {
    auto& l = parent.add<Label>(text, Face::Bold, 9.5f, theme::kMuted);
    shrinkToFit(l, maxWidth, 7.5f);
    l.at(x, y);
    return l;
}

}  // namespace

Node& addBuzzBar(Node& parent, float x, float y, float w, double fill) {
    auto& row = parent.add<Node>(x, y, w, kBuzzHeight);
    auto& icon = row.add<Image>("images/buzz.png", kBuzzHeight / 2, kBuzzHeight / 2, 16, 16);
    icon.centred();
    icon.color = theme::kAccent;
    const float barX = kBuzzHeight + 8, barH = 8, barW = w - barX;
    const float barY = (kBuzzHeight - barH) / 2;
    row.add<Box>(barX, barY, barW, barH, theme::kPanel, barH / 2).id = "buzz-bar";
    const float filled = static_cast<float>(std::clamp(fill, 0.0, 1.0)) * barW;
    if (filled > 0) {
        // The filled part keeps round ends, and a very small fill still shows as a dot.
        row.add<Box>(barX, barY, std::max(filled, 0.5f), barH, theme::kAccent, std::min(barH / 2, filled / 2)).id =
            "buzz-fill";
        row.add<Box>(barX, barY, std::max(filled, 0.5f), barH / 2, Color{1, 1, 1, 0.18f}, std::min(barH / 4, filled / 2));
    }
    return row;
}

Node& addProfileCard(Node& parent, const Rect& r, const AvatarLooks* looks, const std::string& name,
                     const std::string& handle, const std::string& followers, const std::string& followersWord) {
    auto& card = parent.add<Node>(r.x, r.y, r.w, r.h);
    // The deeper card blue: the names and the figure read on it at 4.5:1.
    card.add<Box>(0, 0, r.w, r.h, theme::kCardDark, 14);

    // The portrait: a white square, the artist standing on its bottom edge, the mask on top.
    const float pad = 8;
    const float side = std::min({r.h - 2 * pad, 132.f, r.w * 0.4f});
    const float sx = pad, sy = (r.h - side) / 2;
    auto& frame = card.add<Clip>(sx, sy, side, side);
    frame.add<Box>(0, 0, side, side, theme::kWhite);
    if (looks) addAvatar(frame, *looks, {side / 2, side}, AvatarAnchor::bottomCentre, side / 230.f);
    auto& mask = card.add<Image>("images/avatarmask.png", sx, sy, side, side);
    mask.color = theme::kCardDark;

    // The names and the followers, centred in the rest of the card.
    const float tx = sx + side + 12, tw = r.w - tx - 12;
    auto& column = card.add<Node>(tx, 0, tw, 0);
    auto& nameLabel = column.add<Label>(name, Face::Bold, 17, theme::kText);
    shrinkToFit(nameLabel, tw, 12);
    if (nameLabel.w > tw && r.h >= 130) {
        // A tall card has the room to show a long stage name whole, on two lines.
        wrapInLines(nameLabel, tw, 2, 15, 12, 1);
    }
    if (nameLabel.wrap == 0) ellipsize(nameLabel, tw);
    auto& handleLabel = column.add<Label>(handle, Face::Text, 12, kOnCard);
    shrinkToFit(handleLabel, tw, 10);
    ellipsize(handleLabel, tw);
    handleLabel.y = nameLabel.h;
    auto& rule = column.add<Box>(0, handleLabel.y + handleLabel.h + 7, std::min(tw, 120.f), 1, Color{1, 1, 1, 0.3f});
    auto& count = column.add<Label>(followers, Face::Display, r.h > 130 ? 36 : 30, theme::kText);
    shrinkToFit(count, tw, 18);
    count.y = rule.y + 6;
    auto& word = column.add<Label>(followersWord, Face::Text, 11, kOnCard);
    ellipsize(word, tw);
    word.y = count.y + count.h - 3;
    column.h = word.y + word.h;
    column.y = (r.h - column.h) / 2;
    return card;
}

Node& addSkillsPanel(Node& parent, const Rect& r, const std::string& rating, const std::string& ratingWord,
                     const std::vector<std::string>& labels, const std::vector<std::string>& values) {
    Node& panel = panelAt(parent, r);
    // The overall rating on the left, in the gold of highlights.
    const float left = std::min(60.f, r.w * 0.3f);
    auto& big = panel.add<Label>(rating, Face::Display, r.h > 80 ? 46 : 40, theme::kAccent, Align::Center);
    big.fixWidth(left);
    auto& word = panel.add<Label>(ratingWord, Face::Bold, 10, theme::kMuted, Align::Center);
    word.fixWidth(left);
    const float block = big.h - 6 + word.h;
    big.at(0, (r.h - block) / 2);
    word.at(0, big.y + big.h - 6);
    panel.add<Box>(left, 10, 1, r.h - 20, kHairline);

    // The four skills, one per line: the label on the left, the value right-aligned.
    const size_t n = std::max(labels.size(), values.size());
    const float pitch = std::min(r.h > 80 ? 18.f : 15.f, (r.h - 10) / static_cast<float>(std::max<size_t>(1, n)));
    const float type = r.h > 80 ? 12 : 11;
    const float x0 = left + 9, x1 = r.w - kPanelPad, valueW = 22;
    const float top = (r.h - pitch * static_cast<float>(n)) / 2;
    // The labels share one size, the largest at which the longest of them fits.
    std::vector<Label*> names;
    float size = type;
    for (size_t i = 0; i < n; ++i) {
        auto& label = panel.add<Label>(i < labels.size() ? labels[i] : "", Face::Text, type, theme::kMuted);
        shrinkToFit(label, x1 - valueW - 4 - x0, 8);
        size = std::min(size, label.size);
        names.push_back(&label);
    }
    for (size_t i = 0; i < n; ++i) {
        const float y = top + pitch * static_cast<float>(i);
        auto& value = panel.add<Label>(i < values.size() ? values[i] : "", Face::Bold, type, theme::kText, Align::Right);
        value.fixWidth(valueW).at(x1 - valueW, y + (pitch - value.h) / 2);
        Label& label = *names[i];
        resizeLabel(label, size);
        label.at(x0, value.y + (value.h - label.h) / 2);
    }
    return panel;
}

Node& addStatusPanel(Node& parent, const Rect& r, const std::string& title, const std::string& line, bool allClear) {
    Node& panel = panelAt(parent, r);
    const float pad = 6, inner = r.w - 2 * pad;
    auto& icon = panel.add<Image>(allClear ? "images/check.png" : "images/info.png", r.w / 2, 0, 18, 18);
    icon.anchored(0.5f, 0);
    icon.color = allClear ? theme::kMoney : theme::kCard;
    auto& titleLabel = panel.add<Label>(title, Face::Bold, 13, theme::kText, Align::Center);
    shrinkToFit(titleLabel, inner, 9);
    titleLabel.fixWidth(inner);
    // The date on one line where it fits at its size or a little smaller, otherwise on two (broken
    // where the caller said, between the word and the date), and only then smaller, never under
    // the smallest size.
    const std::vector<std::string> parts = splitLines(line);
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : " ") + part;
    const float size = 10.5f, oneLineMin = 9.5f, minSize = 9;
    auto& second = panel.add<Label>(joined, Face::Text, size, theme::kMuted, Align::Center);
    shrinkToFit(second, inner, oneLineMin);
    bool oneLine = second.w <= inner;
    if (!oneLine) resizeLabel(second, size);
    if (!oneLine) {
        std::string broken;
        float widest = 0;
        for (const std::string& part : parts) {
            broken += (broken.empty() ? "" : "\n") + part;
            widest = std::max(widest, textWidth(part, Face::Text, size));
        }
        if (parts.size() < 2) {
            second.wrap = inner;  // no place to break given: between any words
        } else {
            second.setText(broken);
            resizeLabel(second, sizeForWidth(size, widest, inner, minSize));
        }
        second.measure();
    }
    second.fixWidth(inner);
    const float secondH = line.empty() ? 0 : second.h;
    // A date on two lines leaves less room for the picture.
    const float iconSize = oneLine ? 18 : 14;
    icon.w = icon.h = iconSize;
    const float block = iconSize + 3 + titleLabel.h + secondH;
    icon.y = (r.h - block) / 2;
    titleLabel.at(pad, icon.y + iconSize + 3);
    second.at(pad, titleLabel.y + titleLabel.h);
    return panel;
}

Node& addProfitPanel(Node& parent, const Rect& r, const std::string& title, const std::array<std::string, 3>& figures,
                     const std::string& blankNote) {
    Node& panel = panelAt(parent, r);
    auto& caption = addCaption(panel, title, 12, 0, r.w - 24);
    static constexpr const char* kPictures[3] = {"images/cash.png", "images/followers.png", "images/views.png"};
    const Color tints[3] = {theme::kMoney, theme::kCard, theme::kAccent};
    const float colW = (r.w - 16) / 3;
    const float rowH = 22;
    const float block = caption.h + 6 + rowH;
    caption.y = (r.h - block) / 2;
    const float rowY = caption.y + caption.h + 6;
    const bool allBlank = figures[0].empty() && figures[1].empty() && figures[2].empty();
    if (allBlank && !blankNote.empty()) {
        // Nothing played yet: the three pictures side by side, then what brings their figures.
        const float icon = 14, step = icon + 4, icons = 3 * step;
        auto& note = panel.add<Label>(blankNote, Face::Text, 11, theme::kMuted);
        fitOneLine(note, r.w - 24 - icons - 6, 9);
        const float start = (r.w - icons - 6 - note.w) / 2;
        for (int i = 0; i < 3; ++i) {
            auto& picture = panel.add<Image>(kPictures[i], start + step * static_cast<float>(i), rowY + rowH / 2, icon, icon);
            picture.anchored(0, 0.5f);
            picture.color = tints[i];
        }
        note.anchored(0, 0.5f).at(start + icons + 6, rowY + rowH / 2);
        return panel;
    }
    for (int i = 0; i < 3; ++i) {
        const float cx = 8 + colW * (static_cast<float>(i) + 0.5f);
        if (i > 0) panel.add<Box>(8 + colW * static_cast<float>(i), rowY + 2, 1, rowH - 4, kHairline);
        // Picture and figure side by side, centred in their third.
        auto& figure = panel.add<Label>(figures[static_cast<size_t>(i)], Face::Bold, r.h > 60 ? 17 : 15,
                                        i == 0 ? theme::kMoney : theme::kText);
        shrinkToFit(figure, colW - 30, 10);
        // A blank figure (no week played yet) keeps its place as a faint bar.
        const bool blank = figure.text().empty();
        const float pair = 16 + 6 + (blank ? 30 : figure.w);
        if (blank) panel.add<Box>(cx - pair / 2 + 22, rowY + rowH / 2 - 3, 30, 6, kHairline, 3);
        auto& icon = panel.add<Image>(kPictures[i], cx - pair / 2, rowY + rowH / 2, 16, 16);
        icon.anchored(0, 0.5f);
        icon.color = tints[i];
        figure.anchored(0, 0.5f).at(icon.x + 22, rowY + rowH / 2);
    }
    return panel;
}

void drawNewsCard(Node& into, float w, float h, const std::string& title, const std::vector<std::string>& lines,
                  const std::string& emptyNote) {
    into.add<Box>(0, 0, w, h, theme::kPanel, theme::kRadius);
    auto& icon = into.add<Image>("images/news.png", w - 12, 0, 16, 16);
    icon.anchored(1, 0);
    icon.color = theme::kMuted;
    auto& caption = addCaption(into, title, 14, 0, w - 50);
    const float pitch = std::min(17.f, std::max(13.5f, (h - 30) / 3));
    const float block = caption.h + 3 + pitch * 3;
    caption.y = std::max(6.f, (h - block) / 2);
    icon.y = caption.y - 3;
    float y = caption.y + caption.h + 3;
    // No news yet: a muted sentence where they will be, or three faint lines without one.
    if (lines.empty() && !emptyNote.empty()) {
        auto& note = into.add<Label>(emptyNote, Face::Text, 11, theme::kMuted);
        fitLabelInLines(note, w - 28, 2, 9);
        note.at(14, y + (std::min(h - y - 6, pitch * 3) - note.h) / 2);
        return;
    }
    for (size_t i = lines.size(); i < 3 && lines.empty(); ++i) {
        const float barY = y + pitch * static_cast<float>(i) + pitch / 2 - 3;
        into.add<Box>(14, barY + 1, 4, 4, kHairline, 2);
        into.add<Box>(24, barY, (w - 48) * (i == 0 ? 0.8f : i == 1 ? 0.62f : 0.7f), 6, kHairline, 3);
    }
    for (size_t i = 0; i < lines.size() && i < 3; ++i) {
        into.add<Box>(14, y + pitch / 2 - 2, 4, 4, i == 0 ? theme::kAccent : theme::kFaint, 2);
        auto& line = into.add<Label>(lines[i], i == 0 ? Face::Bold : Face::Text, pitch > 15 ? 12 : 11,
                                     i == 0 ? theme::kText : Color::hex(0xc4cad6));
        ellipsize(line, w - 24 - 14);
        line.at(24, y + (pitch - line.h) / 2);
        y += pitch;
    }
}

void drawRoundIcon(Node& into, float size, const std::string& picture) {
    into.add<Box>(0, 0, size, size, theme::kPanelLight, size / 2);
    auto& icon = into.add<Image>(picture, size / 2, size / 2, size * 0.56f, size * 0.56f);
    icon.centred();
    icon.color = theme::kText;
}

Image& drawNextWeek(Node& into, float w, float h) {
    into.add<Box>(0, 0, w, h, theme::kMoney, h / 2);
    auto& arrow = into.add<Image>("images/nextweek.png", w / 2, h / 2, h * 0.72f, h * 0.72f);
    arrow.centred();
    arrow.color = Color::hex(0x0b2a18);
    return arrow;
}

void driftArrow(Clock& clock, Image& arrow) {
    TweenSpec drift;
    drift.prop = TweenProp::X;
    drift.to[0] = arrow.x + 10;
    drift.ms = 600;  // out and back: one swing per 1200 ms
    drift.ease = Ease::InOut;
    drift.repeat = Repeat::Yoyo;
    clock.tween(arrow, drift);
}

}  // namespace versario::hub
