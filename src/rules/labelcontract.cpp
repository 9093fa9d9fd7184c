// Counting the releases of a label contract.
#include "rules/labelcontract.h"

#include "data/codes.h"
#include "data/common.h"
#include "data/db.h"
#include "data/labels.h"
#include "data/readers.h"

namespace versario {

namespace {

enum { kContractLine };
// {0}/{1} LPs delivered and wanted, {2}/{3} EPs, {4}/{5} singles; six spaces between the items.
const TextTable kTexts("label-panel", {
    {"• LP: {0}/{1}      • EP: {2}/{3}      • Singles: {4}/{5}",
     "• LP: {0}/{1}      • EP: {2}/{3}      • Single: {4}/{5}",
     "• LP: {0}/{1}      • EP: {2}/{3}      • Singles: {4}/{5}",
     "• LP: {0}/{1}      • EP: {2}/{3}      • Sencillos: {4}/{5}",
     "• LP: {0}/{1}      • EP: {2}/{3}      • Singles: {4}/{5}"},
});

}  // namespace

const TextTable& labelPanelTexts() { return kTexts; }

ContractCounts contractCounts(Db& db, int slot, int label) {
    ContractCounts c;
    // The id condition leaves out the singles album, whose songs are counted separately below. A
    // type with no albums yields no group, so its count stays 0.
    db.query(
        "SELECT type, COUNT(*) FROM albums WHERE who = ? AND label = ? AND id > ? GROUP BY type",
        [&](SQLite::Statement& st) {
            const int n = st.getColumn(1).getInt();
            // Two types share one count, hence the adding: 2 LPs and 1 double LP arrive as
            // separate groups and give 3. Other types count towards nothing.
            switch (albumTypeFromCode(st.getColumn(0).getInt64())) {
                case AlbumType::ep: c.eps += n; break;
                case AlbumType::lp:
                case AlbumType::doubleLp: c.lps += n; break;
            }
        },
        slot, label, static_cast<int64_t>(kSinglesAlbum));
    // Only songs sitting on the singles album count, so a song moved to an album no longer adds to
    // this figure.
    c.singles = static_cast<int>(db.scalarInt("SELECT COUNT(*) FROM songs WHERE who = ? AND album = ? AND label = ?",
                                              0, slot, static_cast<int64_t>(kSinglesAlbum), label));
    return c;
}

LabelPanel labelPanel(Db& db, int slot, Lang lang, int label, ContractCounts targets) {
    LabelPanel p;
    p.label = label;
    p.targets = targets;
    // Returning here skips the counting and leaves signedUp unset, though the targets passed in
    // are still in the panel.
    if (label == kIndependentLabel || !findLabel(label)) {
        // Independent, or a value no label has (never written by the game): no contract.
        p.name = labelName(kIndependentLabel, lang);
        return p;
    }
    p.name = labelName(label, lang);
    p.signedUp = true;
    p.delivered = contractCounts(db, slot, label);
    // The arguments follow the placeholders {0} to {5}: delivered before wanted, for LPs, EPs and
    // then singles.
    p.contractLine = format(lang, kTexts, kContractLine, p.delivered.lps, targets.lps, p.delivered.eps, targets.eps,
                            p.delivered.singles, targets.singles);
    // Each target must be met by itself, and a surplus of one kind does not make up for another:
    // with targets 1, 2 and 3, deliveries of 2, 1 and 5 fall short on EPs. A target of 0 is met
    // from the start.
    p.fulfilled = p.delivered.lps >= targets.lps && p.delivered.eps >= targets.eps &&
                  p.delivered.singles >= targets.singles;
    p.enabled = p.fulfilled;
    return p;
}

LabelPanel readLabelPanel(Db& db, int slot, Lang lang) {
    const DataRow d = readData(db, slot);
    // The targets are filled by position, so they must stay in the order LPs, EPs, singles.
    return labelPanel(db, slot, lang, d.label, {d.lp, d.ep, d.singles});
}

}  // namespace versario
