// Entry page pieces: title, headings, fact table.
#include "ui/entrypage.h"

#include <algorithm>

#include "ui/textfit.h"

namespace versario {

Label& addEntryTitle(Node& parent, const std::string& text, float x, float y, float w, float size, Color color) {
    auto& title = parent.add<Label>(text, Face::Display, size, color, Align::Center);
    fitLabel(title, w, size * 0.66f, size * 0.5f);
    // A title is a name: three lines are room for any real one; a pasted one is cut there.
    limitLines(title, 3);
    title.fixWidth(w).at(x, y);
    return title;
}

float addEntryHeading(Node& parent, const std::string& text, float x, float y) {
    auto& heading = parent.add<Label>(text, Face::Bold, 11, theme::kAccent, Align::Left);
    heading.at(x, y);
    return y + heading.h + 5;
}

float addFactTable(Node& parent, float x, float y, float w, const std::vector<EntryFact>& facts, float rowGap) {
    auto& panel = parent.add<Box>(x, y, w, 0, theme::kPanel, theme::kRadius);
    const float pad = 10, inner = w - 2 * pad, typeSize = 12;
    // The label column is as wide as its longest label, between a third and two fifths of the row;
    // a longer label takes two lines, so that the values keep room.
    float labelW = inner * 0.35f;
    for (const EntryFact& f : facts)
        labelW = std::max(labelW, textWidth(f.label, Face::Text, typeSize) + 1);
    labelW = std::min(labelW, inner * 0.4f);
    const float valueW = inner - labelW - 8;
    float row = y + 8;
    for (size_t i = 0; i < facts.size(); ++i) {
        auto& label = parent.add<Label>(facts[i].label, Face::Text, typeSize, theme::kMuted, Align::Left);
        fitLabel(label, labelW, typeSize, 9);
        label.at(x + pad, row);
        auto& value = parent.add<Label>(facts[i].value, Face::Bold, typeSize, facts[i].valueColor, Align::Right);
        fitLabel(value, valueW, 10.5f, 9);
        if (value.text() != facts[i].value) {
            // Too long for its column even when set small (a long handle): the value takes the
            // whole row beneath its label instead of being cut.
            value.setText(facts[i].value);
            resizeLabel(value, typeSize);
            value.wrap = 0;
            value.measure();
            fitLabel(value, inner, 10.5f, 9);
            value.fixWidth(inner).at(x + pad, row + label.h);
            row += label.h + value.h + rowGap;
        } else {
            value.fixWidth(valueW).at(x + w - pad - valueW, row);
            // A value set smaller sits on the label's baseline row, centred on its line.
            if (value.lineCount() <= 1 && label.lineCount() <= 1 && value.h < label.h)
                value.y = row + (label.h - value.h) / 2;
            row += std::max(label.h, value.h) + rowGap;
        }
        if (i + 1 < facts.size())
            parent.add<Box>(x + pad, row - rowGap / 2 - 0.5f, inner, 1, Color{1, 1, 1, 0.05f});
    }
    panel.h = row - rowGap - y + 8;
    return panel.h;
}

}  // namespace versario
