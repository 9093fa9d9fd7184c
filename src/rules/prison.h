// Prison: the bail price, and the news of an arrest and of a release. The arrest itself and the
// bail are activities (rules/activity.h); the end of a sentence belongs to the week advance.
#pragma once

#include <cstdint>
#include <string>

#include "data/codes.h"
#include "data/lang.h"

namespace versario {

// A release raises the crime limit by this much, so the next arrest needs new crimes.
inline constexpr int kCrimeLimitRaise = 5;

// The bail: floor((base + factor × C) × 0.001) × 1000, with (base, factor) by the years left of the
// sentence (`out` − current year): (7500, 0.15), (20000, 0.3), (50000, 0.6), (85000, 0.9) for 0 to 3.
// C is the cash the artist had just before the crime. Years outside 0..3 count as the nearest.
int64_t bailPrice(int yearsLeft, int64_t cashWhenCaught);

// "Young Rapper sentenced to 2 years in prison"; a sentence of a year or less has the word alone.
std::string arrestNews(Lang lang, const std::string& name, Sex sex, int years);
// "Young Rapper released from prison".
std::string releaseNews(Lang lang, const std::string& name, Sex sex);

// The texts of the prison news (one row per text, five languages).
const TextTable& prisonNewsTexts();

}  // namespace versario
