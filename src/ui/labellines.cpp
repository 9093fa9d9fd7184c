// The label list's and the contract's shared lines.
#include "ui/labellines.h"

#include "data/common.h"
#include "data/labels.h"

namespace versario::labellines {

namespace {

// Words the studio and earnings lines by filling rows of one per-language text table; the
// enumerators index those rows, so a row added or moved in one list has to move in the other.
enum { kYourStudio, kStudio, kEarnings, kContractEarnings };
const TextTable kTexts("label-lines", {
    {"Your studio", "Twoje studio", "Dein Studio", "Tu estudio", "Ton studio"},
    // {0} the label studio's quality in per cent
    {"{0}% studio", "studio {0}%", "{0}% Studio", "estudio {0}%", "studio {0} %"},
    // {0} the artist's share, {1} the label's
    {"Earnings:  {0}% / {1}%", "Zarobki:  {0}% / {1}%", "Einnahmen:  {0}% / {1}%", "Ganancias:  {0}% / {1}%",
     "Gains :  {0} % / {1} %"},
    {"Earnings - {0}% / {1}%", "Zarobki - {0}% / {1}%", "Einnahmen - {0}% / {1}%", "Ganancias - {0}% / {1}%",
     "Gains - {0} % / {1} %"},
});

}  // namespace

std::string studioLine(Lang lang, int label) {
    const RecordLabel* l = findLabel(label);
    // An id that findLabel does not know is worded like being independent, so l is read below only
    // when it is not null.
    if (label == kIndependentLabel || !l) return kTexts.get(lang, kYourStudio);
    return format(lang, kTexts, kStudio, l->studioQuality);
}

std::string earningsLine(Lang lang, int artistShare) {
    // The label's share is derived rather than passed in: 45 gives 45 and 55.
    return format(lang, kTexts, kEarnings, artistShare, 100 - artistShare);
}

std::string contractEarningsLine(Lang lang, int artistShare) {
    return format(lang, kTexts, kContractEarnings, artistShare, 100 - artistShare);
}

}  // namespace versario::labellines
