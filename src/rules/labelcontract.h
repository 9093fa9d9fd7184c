// The progress of a record-label contract: how many LPs, EPs and singles have been released under
// the label the artist is signed with now, against the contract's targets. The music tab shows it
// on its label panel, and releases and the label screens compare the same counts.
#pragma once

#include <string>

#include "data/lang.h"

namespace versario {

class Db;

// Releases made under one label. A double LP counts as an LP. Unreleased work carries label 0,
// and a release made under another label carries that label, so neither counts.
struct ContractCounts {
    int lps = 0;
    int eps = 0;
    int singles = 0;
};
ContractCounts contractCounts(Db& db, int slot, int label);

// The label panel of the music tab.
struct LabelPanel {
    int label = 1;          // label of data: 1 independent, 2..22 a record company
    std::string name;       // the label's name ("Independent" in the player's language)
    bool signedUp = false;  // a record company: the contract line is shown
    ContractCounts delivered;
    ContractCounts targets;  // lp, ep and singles of data
    std::string contractLine;  // "• LP: 1/2      • EP: 0/1      • Singles: 3/5"; "" when independent
    // A signed artist reaches the label screen only once every target is met; then the panel
    // carries a "!". An independent artist always reaches it.
    bool enabled = true;
    bool fulfilled = false;
};
// The panel of slot for its current label and targets (label, lp, ep, singles of data).
LabelPanel readLabelPanel(Db& db, int slot, Lang lang);
// The same from values already read, for screens that have the career row.
LabelPanel labelPanel(Db& db, int slot, Lang lang, int label, ContractCounts targets);

// The translated words of the panel ("Singles").
const TextTable& labelPanelTexts();

}  // namespace versario
