// The news card.
#include "ui/newscard.h"

#include "ui/textfit.h"
#include "ui/theme.h"

namespace versario {

namespace {

constexpr float kPad = 12, kMessageSize = 14, kDateSize = 11, kDateGap = 4;

}  // namespace

void addNewsCard(Node& row, const std::string& message, const std::string& date, bool newest) {
    const float w = row.w;
    auto& body = row.add<Box>(0, 0, w, 0, theme::kPanel, theme::kRadius);
    auto& accent = row.add<Box>(0, kPad, 4, 0, newest ? theme::kAccent : theme::kCard, 2);
    // The message keeps clear of the stripe on both sides, so that it stays centred.
    auto& text = row.add<Label>(message, Face::Bold, kMessageSize, theme::kText, Align::Center, w - 2 * kPad - 8);
    text.at(kPad + 4, kPad);
    auto& when = row.add<Label>(date, Face::Text, kDateSize, theme::kMuted, Align::Center);
    when.fixWidth(w).at(0, text.y + text.h + kDateGap);
    row.h = body.h = when.y + when.h + kPad;
    accent.h = row.h - 2 * kPad;
}

float newsCardHeight() {
    // One line of each: the height of a line does not depend on its letters.
    return kPad + textHeight("Ag", Face::Bold, kMessageSize, 0) + kDateGap + textHeight("Ag", Face::Text, kDateSize, 0) +
           kPad;
}

}  // namespace versario
