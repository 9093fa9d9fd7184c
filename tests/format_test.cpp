// Number formats and the week-to-month table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/format.h"

namespace versario {
namespace {

TEST(Format, Compact) {
    struct Case {
        std::optional<double> v;
        int d;
        char k;
        const char* want;
    } cases[] = {
        {999, 2, 'k', "999"},          {1000, 2, 'k', "1.00k"},     {1234567, 2, 'k', "1.23M"},
        {2500000000.0, 2, 'k', "2.50B"}, {999.9, 2, 'k', "999"},      {15449, 1, 'K', "15.4K"},
        {15460, 1, 'K', "15.5K"},      {2000000, 1, 'K', "2.0M"},    {std::nullopt, 1, 'K', "0"},
        {0, 1, 'K', "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatCompact(c.v, c.d, c.k), c.want) << c.want;
}

TEST(Format, Thousands) {
    EXPECT_EQ(formatThousands(0), "0");
    EXPECT_EQ(formatThousands(999), "999");
    EXPECT_EQ(formatThousands(1000), "1,000");
    EXPECT_EQ(formatThousands(1234567), "1,234,567");
    EXPECT_EQ(formatThousands(-1234), "-1,234");
    EXPECT_EQ(formatThousands(1234.5), "1,234.5");
    EXPECT_EQ(formatThousands(-999), "-999");
    EXPECT_EQ(formatThousands(123456789012.0), "123,456,789,012");
    EXPECT_EQ(formatThousandsSpace(1234567), "1 234 567");
}

// A damaged file's figures are shown held to fifteen digits, never in exponent form or as "inf".
TEST(Format, FiguresBeyondAnyCareerAreHeldToFifteenDigits) {
    const double huge = 9223372036854775807.0, inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(formatThousands(-huge), "-999,999,999,999,999");
    EXPECT_EQ(formatThousands(huge), "999,999,999,999,999");
    EXPECT_EQ(formatThousands(inf), "999,999,999,999,999");
    EXPECT_EQ(formatThousands(std::nan("")), "0");
    EXPECT_EQ(formatThousandsSpace(-1e300), "-999 999 999 999 999");
    EXPECT_EQ(formatCompact(huge, 1, 'K'), "1000000.0B");
    EXPECT_EQ(formatCompact(-1e300, 1, 'K'), "-999999999999999");
    EXPECT_EQ(formatCompact(-inf, 1, 'K'), "-999999999999999");
}

TEST(Format, WeeksToMonths) {
    EXPECT_EQ(monthName(Lang::en, 1), "January");
    EXPECT_EQ(monthName(Lang::en, 4), "January");
    EXPECT_EQ(monthName(Lang::en, 5), "February");
    EXPECT_EQ(monthName(Lang::en, 48), "December");
    EXPECT_EQ(monthName(Lang::pl, 13), "Kwiecień");
    EXPECT_EQ(dateText(Lang::fr, 29, 2021), "Août 2021");
    EXPECT_EQ(romanMonth(1), "I");
    EXPECT_EQ(romanMonth(48), "XII");
}

TEST(Format, UpperCaseKeepsDiacritics) {
    EXPECT_EQ(upperCase("łódź żółć"), "ŁÓDŹ ŻÓŁĆ");
    EXPECT_EQ(upperCase("Ça été"), "ÇA ÉTÉ");
    EXPECT_EQ(upperCase("straße"), "STRAßE");
    EXPECT_EQ(upperCase("mc o'neil"), "MC O'NEIL");
}

// Names in any script get their capitals, not only Latin ones.
TEST(Format, UpperCaseInEveryScript) {
    const struct {
        const char* name;
        const char* upper;
    } cases[] = {
        {"Ёлка и Ўсё", "ЁЛКА И ЎСЁ"},       // Cyrillic
        {"ωμέγα σίγμα", "ΩΜΈΓΑ ΣΊΓΜΑ"},     // Greek
        {"ǆemal ǉubav", "ǄEMAL ǇUBAV"},    // Latin Extended-B
        {"ǧül şen", "ǦÜL ŞEN"},
        {"ⓜⓒ ａｂ", "ⓂⒸ ＡＢ"},            // circled and full-width letters
        {"ჯაზი 123 !?", "ᲯᲐᲖᲘ 123 !?"},     // Georgian
    };
    for (const auto& c : cases) EXPECT_EQ(upperCase(c.name), c.upper) << c.name;
    EXPECT_EQ(upperCase("a\xff" "b"), "A\xef\xbf\xbd" "B") << "a stray byte is replaced, not kept";
}

// Typed text is made valid UTF-8: an invalid sequence becomes U+FFFD, valid text stays as it is.
TEST(Format, ValidUtf8ReplacesInvalidSequences) {
    const std::string r = "\xef\xbf\xbd";
    const struct {
        std::string in, out;
    } cases[] = {
        {"Łódź 🎤 ok", "Łódź 🎤 ok"},
        {"a\xff", "a" + r},
        {"\xc3", r},                                // cut short
        {"\xc0\xaf", r + r},                       // overlong "/"
        {"\xed\xa0\x80", r + r + r},              // an encoded surrogate
        {"\xf4\x90\x80\x80", r + r + r + r},     // beyond U+10FFFF
        {"\xc0\x80", r + r},                       // an overlong NUL
        {std::string("a\0b", 3), std::string("a\0b", 3)},  // a NUL typed as it is
    };
    for (const auto& c : cases) EXPECT_EQ(validUtf8(c.in), c.out);
}

}  // namespace
}  // namespace versario
