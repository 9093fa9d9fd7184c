// The platform's way of carrying the saves (see platform/carry.h), over the game's export and
// import.
#pragma once

#include <memory>

#include "platform/carry.h"

namespace versario {

class Game;

// The desktop's (and the headless driver's) or, in the WebAssembly build, the browser's.
std::unique_ptr<SaveCarrier> makeCarrier(Game& game);

#ifdef __EMSCRIPTEN__
// Hands the carrier what the browser's file window answered since the last frame.
void pollCarrier(SaveCarrier& carrier);
#endif

}  // namespace versario
