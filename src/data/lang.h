// Language tables: every text a player sees, in the five languages, at the same position in each.
//
// A table is a list of rows; a row is one text in en, pl, de, es and fr, in that order:
//
//   enum { kTitle, kStart };
//   const TextTable kTexts("newgame", {
//       {"NEW GAME", "NOWA GRA", "NEUES SPIEL", "NUEVA PARTIDA", "NOUVELLE PARTIE"},
//       {"START", "START", "START", "EMPEZAR", "COMMENCER"},
//   });
//   kTexts.get(lang, kTitle)
//
// The type lives with the data layer because rules write translated texts too (news, the
// activity catalogue); the tables themselves sit beside the screen or rule that shows them.
// Tables register themselves, so one test checks that every table is complete and that every
// text renders with the bundled fonts.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace versario {

enum class Lang { en = 0, pl = 1, de = 2, es = 3, fr = 4 };
constexpr int kLanguageCount = 5;
constexpr std::array<const char*, kLanguageCount> kLanguageCodes = {"en", "pl", "de", "es", "fr"};
// Each language's own name, in the order of the welcome screen's selector.
constexpr std::array<const char*, kLanguageCount> kLanguageNames = {"English", "Polski", "Deutsch", "Español",
                                                                    "Français"};

// The code stored in game.language to a language; anything else (the 0 of a first start) is English.
Lang langFromCode(std::string_view code);
const char* codeOf(Lang lang);

using TextRow = std::array<std::string_view, kLanguageCount>;

class TextTable {
public:
    TextTable(std::string_view name, std::initializer_list<TextRow> rows);
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    std::string_view name() const { return name_; }
    size_t size() const { return rows_.size(); }
    const TextRow& row(size_t i) const { return rows_.at(i); }
    std::string get(Lang lang, size_t i) const { return std::string(rows_.at(i)[static_cast<int>(lang)]); }
    std::string_view view(Lang lang, size_t i) const { return rows_.at(i)[static_cast<int>(lang)]; }

    // Every table in the program (for the completeness and glyph tests).
    static const std::vector<const TextTable*>& all();

private:
    std::string_view name_;
    std::vector<TextRow> rows_;
};

// A row that is the same in every language (texts that the game shows in English everywhere).
constexpr TextRow same(std::string_view text) { return {text, text, text, text, text}; }

}  // namespace versario
