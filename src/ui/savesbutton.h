// The ways to the saves screen (exporting and importing the saves): a round button for a screen's
// bottom right corner (the slot menu's: a new device imports before it has a career), and, for the
// options tab, a line in the warning red that says when the browser has not promised to keep the
// saves and opens the saves screen.
#pragma once

#include "ui/node.h"
#include "ui/stage.h"

namespace versario {

// At the bottom right, beside the centred back button; back on the saves screen returns to
// `from` (the scene's registered name).
Button& addSavesCornerButton(Scene& scene, const std::string& from, float bottomGap = 12);
// The warning line under y (nothing when the browser has not said so); returns where it ends
// (y when there is none).
float addStorageWarning(Stage& stage, Node& parent, float x, float y, float w, Lang lang);

}  // namespace versario
