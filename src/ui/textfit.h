// Text fitting: every way the screens and the kit fit a text to a width, a number of lines or a
// height. A text is measured here, set smaller here and cut with "…" here; the screens say only
// how much room a text has and how small it may get. Sizes step by half a unit, so a text set
// smaller always lands on the same sizes whatever the screen.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/node.h"
#include "ui/text.h"

namespace versario {

// --- Measuring ---------------------------------------------------------------------------------

// The width of a text on one line at a size, in content units.
float textWidth(const std::string& text, Face face, float size);
// The height and the number of lines of a text wrapped at wrap (0: only at "\n").
float textHeight(const std::string& text, Face face, float size, float wrap);
size_t textLines(const std::string& text, Face face, float size, float wrap);
// The width of the widest word of a text at a size (words are split at spaces).
float widestWord(const std::string& text, Face face, float size);
// The size at which a text `natural` wide at `size` becomes `room` wide, rounded down to half a
// unit and never under minSize; `size` itself when it fits already.
float sizeForWidth(float size, float natural, float room, float minSize);

// --- Setting smaller ---------------------------------------------------------------------------

// Sets a label's type size and measures it again.
void resizeLabel(Label& label, float size);
// Makes a label's type smaller, down to minSize, until it fits maxWidth.
void shrinkToFit(Label& label, float maxWidth, float minSize);
// Makes two labels on one line smaller together, half a unit at a time, until both fit `room`
// side by side or the second reaches minSize.
void shrinkPairToFit(Label& first, Label& second, float room, float minSize);
// Wraps a label at maxWidth on at most maxLines lines at the largest of the sizes fromSize,
// fromSize - step, ... down to minSize; when none is small enough it stays on one line at minSize
// (false).
bool wrapInLines(Label& label, float maxWidth, size_t maxLines, float fromSize, float minSize, float step);
// Wraps a label at maxWidth when it does not fit on one line.
void wrapIfWide(Label& label, float maxWidth);
// Gives a label the text `broken` (the same words with a "\n" where they may break) when it does
// not fit maxWidth on one line; says whether it did.
bool breakIfWide(Label& label, float maxWidth, const std::string& broken);

// --- Cutting with "…" --------------------------------------------------------------------------

// Shortens a one-line label with "…" until it fits maxWidth.
void ellipsize(Label& label, float maxWidth);
// The text as ellipsize leaves it on one line at a size.
std::string ellipsized(const std::string& text, Face face, float size, float maxWidth);
// Shortens a wrapped label with "…" until it takes at most maxLines lines.
void limitLines(Label& label, size_t maxLines);
// Shortens a label with "…" until it is at most maxHeight tall.
void limitHeight(Label& label, float maxHeight);

// --- Fitting ----------------------------------------------------------------------------------

// A label set on one line within maxWidth: smaller down to minSize, then cut with "…".
void fitOneLine(Label& label, float maxWidth, float minSize);
// Fits a label into maxWidth: on one line at its size or smaller down to oneLineMin; otherwise on
// several lines at the largest size (down to minSize) at which every word fits, so that no word is
// broken inside; a word too long even at minSize leaves the text on one line at minSize, cut with "…".
void fitLabel(Label& label, float maxWidth, float oneLineMin, float minSize);
// Sets a label on at most maxLines lines maxWidth wide, broken between words, at the largest size
// down to minSize at which it fits; what does not fit even then is cut with "…".
void fitLabelInLines(Label& label, float maxWidth, size_t maxLines, float minSize);
// fitLabel, then fitLabelInLines when that took more than maxLines lines: a name on one line where
// it fits, otherwise on at most maxLines.
void fitLabelWithin(Label& label, float maxWidth, float oneLineMin, float minSize, size_t maxLines);

// --- Groups ----------------------------------------------------------------------------------

// The one size a group of one-line texts is set at, so that no member reads smaller than the
// rest: the largest, from size down to minSize, at which every text fits room.
float sharedOneLineSize(const std::vector<std::string>& texts, Face face, float size, float room, float minSize);
// Sets every label of a group on one line at that one size (from the labels' own size, the size
// of the first); a label still too wide at it is cut with "…", never set smaller than the rest.
// Every label has room units.
void fitOneLineAlike(const std::vector<Label*>& labels, float room, float minSize);

}  // namespace versario
