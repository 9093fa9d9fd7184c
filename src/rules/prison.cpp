// The bail price and the prison news.
#include "rules/prison.h"

#include <algorithm>
#include <cmath>

#include "data/common.h"

namespace versario {

namespace {

// {0} is the stage name, {1} the sentence ("year", "2 years"); the past participles agree with
// the artist in Polish, Spanish and French.
enum {
    kSentencedMan,
    kSentencedWoman,
    kOneYear,
    kYears,     // 2 to 4 in Polish, and every other number elsewhere
    kYearsPl5,  // Polish from 5 on, and 12 to 14
    kReleasedMan,
    kReleasedWoman,
};
const TextTable kNews("prison-news", {
    {"{0} sentenced to {1} in prison", "{0} skazany na {1} więzienia", "{0} wurde zu {1} Gefängnis verurteilt",
     "{0} condenado a {1} de prisión", "{0} condamné à {1} de prison"},
    {"{0} sentenced to {1} in prison", "{0} skazana na {1} więzienia", "{0} wurde zu {1} Gefängnis verurteilt",
     "{0} condenada a {1} de prisión", "{0} condamnée à {1} de prison"},
    {"year", "rok", "einem Jahr", "un año", "un an"},
    {"{0} years", "{0} lata", "{0} Jahren", "{0} años", "{0} ans"},
    {"{0} years", "{0} lat", "{0} Jahren", "{0} años", "{0} ans"},
    {"{0} released from prison", "{0} wyszedł z więzienia", "{0} wurde aus dem Gefängnis entlassen",
     "{0} salió de prisión", "{0} est sorti de prison"},
    {"{0} released from prison", "{0} wyszła z więzienia", "{0} wurde aus dem Gefängnis entlassen",
     "{0} salió de prisión", "{0} est sortie de prison"},
});

// Polish counts 2, 3, 4 (and 22, 23, 24 ...) as "lata", everything else from 5 on as "lat".
bool polishFew(int n) {
    const int last = n % 10, lastTwo = n % 100;
    return last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
}

}  // namespace

const TextTable& prisonNewsTexts() { return kNews; }

int64_t bailPrice(int yearsLeft, int64_t cashWhenCaught) {
    struct Tier {
        double base, factor;
    };
    constexpr Tier kTiers[] = {{7500, 0.15}, {20000, 0.3}, {50000, 0.6}, {85000, 0.9}};
    const Tier& t = kTiers[std::clamp(yearsLeft, 0, 3)];
    const double raw = t.base + t.factor * static_cast<double>(cashWhenCaught);
    return static_cast<int64_t>(std::floor(raw * 0.001)) * 1000;
}

std::string arrestNews(Lang lang, const std::string& name, Sex sex, int years) {
    std::string sentence;
    if (years <= 1)
        sentence = kNews.get(lang, kOneYear);
    else
        sentence = format(lang, kNews, lang == Lang::pl && !polishFew(years) ? kYearsPl5 : kYears, years);
    return format(lang, kNews, sex == Sex::woman ? kSentencedWoman : kSentencedMan, name, sentence);
}

std::string releaseNews(Lang lang, const std::string& name, Sex sex) {
    return format(lang, kNews, sex == Sex::woman ? kReleasedWoman : kReleasedMan, name);
}

}  // namespace versario
