// The lines the label list and a label's contract both show: the label's studio and the split of
// the earnings between the artist and the label.
#pragma once

#include <string>

#include "data/lang.h"

namespace versario::labellines {

// "Your studio" for being independent, otherwise the label studio's quality: "14% studio".
std::string studioLine(Lang lang, int label);
// "Earnings:  45% / 55%": the artist's share, then the label's.
std::string earningsLine(Lang lang, int artistShare);
// "Earnings - 45% / 55%", as the contract words it.
std::string contractEarningsLine(Lang lang, int artistShare);

}  // namespace versario::labellines
