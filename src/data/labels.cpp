// The language-dependent part of the label catalogue: the name of being independent.
#include "data/labels.h"

namespace versario {

namespace {
const TextTable kLabelTexts("labels",
                            {
                                {"Independent", "Niezależny", "Unabhängig", "Independiente", "Indépendant"},
                            });
}  // namespace

std::string labelName(int number, Lang lang) {
    if (number == kIndependentLabel) return kLabelTexts.get(lang, 0);
    const RecordLabel* l = findLabel(number);
    return l ? std::string(l->name) : std::string();
}

}  // namespace versario
