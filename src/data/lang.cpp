// Language codes and the registry of language tables.
#include "data/lang.h"

namespace versario {

namespace {
std::vector<const TextTable*>& registry() {
    // Built on the first call, so a table constructed at namespace scope in another source file
    // can register whatever order the files are initialised in.
    static std::vector<const TextTable*> tables;
    return tables;
}
}  // namespace

Lang langFromCode(std::string_view code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (code == kLanguageCodes[i]) return static_cast<Lang>(i);
    return Lang::en;
}

const char* codeOf(Lang lang) { return kLanguageCodes[static_cast<int>(lang)]; }

TextTable::TextTable(std::string_view name, std::initializer_list<TextRow> rows) : name_(name), rows_(rows) {
    // Only the address is kept, so a table must outlive the uses of all().
    registry().push_back(this);
}

const std::vector<const TextTable*>& TextTable::all() { return registry(); }

}  // namespace versario
