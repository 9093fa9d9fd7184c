// One news item as a card, as the news screen and the career page of the hall show it: the message
// centred over the month and year it happened, with a stripe at the left that is gold for the
// newest item and the card blue for the others.
#pragma once

#include <string>

#include "ui/node.h"

namespace versario {

// Fills row (w wide) with the card and sets row.h.
void addNewsCard(Node& row, const std::string& message, const std::string& date, bool newest);

// The height of a card whose message fits on one line: the guess for a card not made yet.
float newsCardHeight();

}  // namespace versario
