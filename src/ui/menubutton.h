// Menu buttons: a wide rounded button with its icon in a tinted tile at the left and its caption
// (and an optional second line) beside it, as the music tab's actions and the creation menu use
// them; and the one way a button leads to another screen, which also covers screens the game
// does not have yet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/node.h"
#include "ui/stage.h"
#include "ui/theme.h"

namespace versario {

struct MenuButtonStyle {
    Color body = theme::kPanelLight;
    Color tile = theme::kCard.withAlpha(0.16f);  // the square behind the icon
    Color icon = theme::kCard;
    float captionSize = 15;
    float sublineSize = 11;
};

// A menu button at (x, y), w x h. A caption or second line too long for one line is set smaller,
// and only then cut with "…".
Button& addMenuButton(Node& parent, float x, float y, float w, float h, const std::string& caption,
                      const std::string& picture, const std::string& subline = "", const MenuButtonStyle& style = {});

// Gives a menu button made by addMenuButton a new caption, fitted as the first one was.
void setMenuButtonCaption(Button& button, const std::string& caption, const MenuButtonStyle& style = {});

// Shows a menu button made with a second line as asking to be pressed again before it acts: its
// body tinted and ringed in the deny red, the question in a light red in place of its second line. An empty question puts the second line `subline` and the plain look back.
void setMenuButtonConfirming(Button& button, const std::string& question, const std::string& subline,
                             const MenuButtonStyle& style = {});

// A menu button that holds a setting instead of leading on: where a menu button has its icon tile
// it has a switch, on (in the card blue, the knob at the right) or off (grey, the knob at the
// left), and the caption beside it. A tap anywhere on the button flips it and onChange hears the
// new state; setSwitch shows a state without a tap.
Button& addMenuSwitch(Node& parent, float x, float y, float w, float h, const std::string& caption, bool on,
                      std::function<void(bool)> onChange, const MenuButtonStyle& style = {});
void setSwitch(Button& menuSwitch, bool on);
bool switchIsOn(const Button& menuSwitch);

// Sets the captions of a group of menu buttons made by addMenuButton (a menu of them down a screen)
// at one size, the largest at which all of them fit, down to minShare of the caption size; a
// caption still too long at it (a long name in it) is cut with "…", never set smaller than the
// rest. captions are the buttons' captions as given, in the same order.
void fitMenuCaptionsAlike(const std::vector<Button*>& buttons, const std::vector<std::string>& captions,
                          float minShare = 0.9f, const MenuButtonStyle& style = {});

// Makes the button open scene when tapped (the screen being left is discarded). While the game has
// no screen of that name yet, the button is drawn dimmed and takes no touch, as the tab bar draws
// a tab not built yet. Returns whether the screen exists.
bool leadTo(Stage& stage, Button& button, const std::string& scene, SceneArgs args = {}, Transition t = {});

}  // namespace versario
