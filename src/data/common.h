// The words and sentences several screens share ("OK", the storage sentences), one table for all,
// and the helpers every screen uses to turn a table row into what it shows: a sentence with
// numbered placeholders ({0}, {1}, ...) so each language may order it its own way, and the one
// line splitter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "data/lang.h"
#include "data/storagefailure.h"

namespace versario {

namespace common {
enum Row {
    kOk,
    kCancel,
    kYes,
    kNo,
    kCannotSave,  // the title of a storage failure
    // What stopped a write, one sentence per kind (storageSentence picks it).
    kStorageFull,
    kStorageBusy,
    kStorageReadOnly,
    kStorageIoError,
    kStorageDamaged,
    kStorageOther,
    kCareerDamaged,  // a career row whose key figures are missing: it is not played
    kCannotOpen,     // the title when a slot cannot be opened
    kViews,          // "views", as in "+5% views" and "15.0K views"
    kNotKeptByBrowser,  // in a browser: the page's storage refused the copy of the save
    kPageClosed,        // in a browser: what the page says once the game has ended
    kLoadingPictures,   // in a browser: a screen waits for its pictures to arrive
    kTurnPhone,         // in a browser: a landscape tab draws the game small
    // The labels of the artist's names, the same on the new-career form and in the options.
    kStageNameLabel,
    kSocialNameLabel,
    kSignatureLabel,
    kSwapUnfinished,  // an import's swap could be neither finished nor put back: the next start does it
    kCount
};
}  // namespace common
extern const TextTable kCommon;

// The row of kCommon that tells the player a storage failure of that kind.
common::Row storageSentence(StorageFailure failure);

// A table row with its placeholders filled in: "{0} of {1}" takes two values, in any order the
// language writes them. A row whose placeholders do not match its values is shown as it is,
// never thrown: a wrong translation must not end the game.
template <typename... Args>
std::string format(Lang lang, const TextTable& table, size_t row, const Args&... args) {
    const std::string_view pattern = table.view(lang, row);
    try {
        return fmt::vformat(pattern, fmt::make_format_args(args...));
    } catch (const fmt::format_error&) {
        return std::string(pattern);
    }
}

// The lines of a text, split at '\n'. A trailing newline ends the last line and adds no empty one;
// an empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace versario
