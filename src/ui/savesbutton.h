// The way to the saves screen (exporting and importing the saves), for the options tab: a menu
// button, in the warning red when the browser has not promised to keep the saves, and the line
// that says so.
#pragma once

#include "ui/node.h"
#include "ui/stage.h"

namespace versario {

Button& addSavesButton(Stage& stage, Node& parent, float x, float y, float w, float h, Lang lang);
// The line saying the browser may clear the saves, under y (nothing when it has not said so);
// returns where the line ends (y when there is none).
float addStorageWarning(Stage& stage, Node& parent, float x, float y, float w, Lang lang);

}  // namespace versario
