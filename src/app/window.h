// The desktop window: portrait, letterboxed, resizable; the mouse is the finger and Escape is the
// system back key.
#pragma once

#include "app/options.h"

namespace versario {
int runWindow(const Options& options);
}
