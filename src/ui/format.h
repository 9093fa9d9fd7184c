// Number and date formats shared by every screen.
#pragma once

#include <optional>
#include <string>

#include "data/lang.h"
#include "ui/unicode.h"  // upperCase, for the screens that write names in capitals

namespace versario {

// Short form of a count or amount: 1.23M, 15.4K, 2.50B; below 1000 the whole number rounded down.
// decimals and the thousands letter ('K' or 'k') differ by screen. A missing value gives "0".
std::string formatCompact(std::optional<double> value, int decimals, char thousandsLetter);

// Comma-separated thousands: 1234567 -> "1,234,567", -1234 -> "-1,234", 1234.5 -> "1,234.5".
std::string formatThousands(double value);
// The same with spaces: 1234567 -> "1 234 567" (song view counts).
std::string formatThousandsSpace(double value);
// A whole number without separators ("1234"), the fraction dropped.
std::string formatWhole(double value);
// Every one of them shows a figure beyond 999,999,999,999,999 (a damaged file's) at that limit,
// and not a number as 0.

// Month number 1..12 of a week 1..48 (weeks outside the year are clamped into it).
int monthOfWeek(int week);
// Month name of a week in a language.
std::string monthName(Lang lang, int week);
// "March 2021".
std::string dateText(Lang lang, int week, int year);
// Roman numeral "I".."XII" of the month of a week (statistics labels).
std::string romanMonth(int week);

}  // namespace versario
