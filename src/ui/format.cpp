// Number formats, month names and the week-to-month table.
#include "ui/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/saturating.h"

namespace versario {

namespace {
// Turns figures and week numbers into the text that screens show. The number formatters pass a
// value through shownFigure first, so the conversions to long long stay in range, and the grouped
// forms then put separators into the plain text. The date functions all find their month through
// monthOfWeek, whose result less one picks a row here or in the Roman numerals, so these rows must
// stay in calendar order.
const TextTable kMonths("months", {
    {"January", "Styczeń", "Januar", "Enero", "Janvier"},
    {"February", "Luty", "Februar", "Febrero", "Février"},
    {"March", "Marzec", "März", "Marzo", "Mars"},
    {"April", "Kwiecień", "April", "Abril", "Avril"},
    {"May", "Maj", "Mai", "Mayo", "Mai"},
    {"June", "Czerwiec", "Juni", "Junio", "Juin"},
    {"July", "Lipiec", "Juli", "Julio", "Juillet"},
    {"August", "Sierpień", "August", "Agosto", "Août"},
    {"September", "Wrzesień", "September", "Septiembre", "Septembre"},
    {"October", "Październik", "Oktober", "Octubre", "Octobre"},
    {"November", "Listopad", "November", "Noviembre", "Novembre"},
    {"December", "Grudzień", "Dezember", "Diciembre", "Décembre"},
});

// A number as text: a whole number without a point, otherwise up to 14 significant digits; held
// to the range a screen shows.
std::string numberText(double v) {
    v = shownFigure(v);
    // Whole figures go through an integer because 14 significant digits cannot hold a 15-digit
    // one: 123456789012345 would come out in exponent form.
    if (v == std::floor(v)) return fmt::format("{}", static_cast<long long>(v));
    return fmt::format("{:.14g}", v);
}

// Only the digits between the sign and the point are grouped. For "-1234" start is 1 and end is 5,
// so one separator goes in at 2; "-123" gets none, as 1 is not beyond start.
std::string groupThousands(double value, char sep) {
    std::string s = numberText(value);
    size_t start = (!s.empty() && s[0] == '-') ? 1 : 0;
    size_t end = start;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
    // Insert separators from the right end of the leading run of digits.
    for (ptrdiff_t at = static_cast<ptrdiff_t>(end) - 3; at > static_cast<ptrdiff_t>(start); at -= 3)
        s.insert(static_cast<size_t>(at), 1, sep);
    return s;
}
}  // namespace

std::string formatCompact(std::optional<double> value, int decimals, char letter) {
    if (!value) return "0";
    const double v = shownFigure(*value);
    if (v >= 1e9) return fmt::format("{:.{}f}B", v / 1e9, decimals);
    if (v >= 1e6) return fmt::format("{:.{}f}M", v / 1e6, decimals);
    if (v >= 1e3) return fmt::format("{:.{}f}{}", v / 1e3, decimals, letter);
    return fmt::format("{}", static_cast<long long>(std::floor(v)));
}

std::string formatThousands(double value) { return groupThousands(value, ','); }
// The cast drops the fraction towards zero, so -2.7 gives "-2", where formatCompact rounds down to
// "-3".
std::string formatWhole(double value) { return fmt::format("{}", static_cast<long long>(shownFigure(value))); }
std::string formatThousandsSpace(double value) { return groupThousands(value, ' '); }

// Four weeks make a month: week 4 gives 1, week 5 gives 2 and week 48 gives 12. Clamping first
// keeps the table lookups below within their twelve entries.
int monthOfWeek(int week) { return (std::clamp(week, 1, 48) - 1) / 4 + 1; }

std::string monthName(Lang lang, int week) { return kMonths.get(lang, static_cast<size_t>(monthOfWeek(week) - 1)); }

std::string dateText(Lang lang, int week, int year) { return monthName(lang, week) + " " + std::to_string(year); }

std::string romanMonth(int week) {
    static const char* kRoman[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    return kRoman[monthOfWeek(week) - 1];
}

}  // namespace versario
