// The phone's keyboard for the game's text fields in a browser. A page opens the on-screen
// keyboard only for a focused text element, and only when it is focused inside the touch's own
// event handler: so the page holds one transparent <input>, the game tells it each frame where
// its text fields stand, and the page focuses the input when a touch ends on one of them. What
// is typed there reaches the focused field as the desktop's text events do. Only the WebAssembly
// build has these.
#pragma once

#ifdef __EMSCRIPTEN__

#include "platform/display.h"
#include "platform/textinput.h"

namespace versario {

// Gives the focused field what was typed into the page's input since the last frame: text, the
// input method's composition, backspaces, Enter, and the keyboard closed by the player.
void webKeyboardTake(TextInputTarget& fields);

// Tells the page where the text fields stand now (content units through the letterbox into
// pixels, then times pixelsToCss) and what the focused one holds; when no field has the focus,
// the input lets go of it and the keyboard closes.
void webKeyboardShow(TextInputTarget& fields, const Letterbox& box, float pixelsToCss);

}  // namespace versario

#endif
