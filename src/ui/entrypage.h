// The pieces of a page that presents an artist like an encyclopedia entry (the wiki page and the
// career page of the history hall): the title in capitals, the section headings and the table of
// facts, so that both pages look and fit alike whatever the names and the language.
#pragma once

#include <string>
#include <vector>

#include "ui/node.h"
#include "ui/theme.h"

namespace versario {

// The page title in the display face: one line where it fits at a readable size, otherwise set
// smaller on two lines, broken between words, and never more than three lines (a longer one is
// cut with "…"). The label is w wide with its lines centred.
Label& addEntryTitle(Node& parent, const std::string& text, float x, float y, float w, float size = 30,
                     Color color = theme::kText);

// A small section heading in the highlight gold; returns where the section's content starts.
float addEntryHeading(Node& parent, const std::string& text, float x, float y);

// One row of a fact table: the label on the left, the value right-aligned beside it.
struct EntryFact {
    std::string label;
    std::string value;
    Color valueColor = theme::kText;
};

// A panel w wide at (x, y) with one fact a row and faint rules between the rows. The label column
// is as wide as its longest label (within limits); a value too long for its column is set smaller
// and, if need be, broken between words, never inside one. Returns the panel's height.
float addFactTable(Node& parent, float x, float y, float w, const std::vector<EntryFact>& facts, float rowGap = 4);

}  // namespace versario
