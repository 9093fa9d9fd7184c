// The one look of the game: colours, type sizes and spacing every screen shares.
#pragma once

#include "ui/geometry.h"

namespace versario::theme {

inline constexpr Color kBackground = Color::hex(0x11131b);    // screen background
inline constexpr Color kBackgroundTop = Color::hex(0x1a1d2b);  // top of the background gradient
inline constexpr Color kPanel = Color::hex(0x1f2333);         // rounded panels
inline constexpr Color kPanelLight = Color::hex(0x2b3146);    // raised buttons on panels
inline constexpr Color kPanelDark = Color::hex(0x171a26);     // sunken areas, empty slots
inline constexpr Color kDialog = Color::hex(0x353f61);        // dialogs: lighter and bluer than any card
inline constexpr Color kDim = {0.01f, 0.01f, 0.03f, 0.68f};   // the veil between a dialog and the screen
inline constexpr Color kCard = {0.396f, 0.627f, 0.996f, 1};   // the card blue
inline constexpr Color kCardDark = Color::hex(0x3b6bbf);  // white words on it read at 4.5:1
inline constexpr Color kMoney = Color::hex(0x3ddc84);         // cash, always green
inline constexpr Color kEnergy = Color::hex(0x4fc3ff);        // energy, always blue
inline constexpr Color kText = Color::hex(0xf2f4f8);
inline constexpr Color kMuted = Color::hex(0x959eb1);     // secondary words: 4.5:1 on the raised panels too
inline constexpr Color kFaint = Color::hex(0x596075);
inline constexpr Color kAccent = Color::hex(0xffc94d);        // highlights, gold
inline constexpr Color kDeny = Color::hex(0xff3b4a);          // the deny shake's red
inline constexpr Color kWarning = Color::hex(0xff6b76);       // a price the artist cannot pay (reads on any panel)
inline constexpr Color kBuy = Color::hex(0x2fb36b);           // the body of a button that buys
inline constexpr Color kOnBuy = Color::hex(0x0b1f14);         // words on the buy green
inline constexpr Color kWhite = {1, 1, 1, 1};
inline constexpr Color kBlack = {0, 0, 0, 1};

// Type sizes in content units.
inline constexpr float kTitleSize = 34;    // display face, screen titles
inline constexpr float kHeadingSize = 20;  // display face, panel headings
inline constexpr float kBodySize = 13;
inline constexpr float kSmallSize = 11;
inline constexpr float kTinySize = 9;

inline constexpr float kRadius = 10;   // panel corners
inline constexpr float kMargin = 12;   // screen edge to panel
inline constexpr float kGap = 8;       // between two parts stacked down a screen
inline constexpr float kPad = 12;      // panel edge to what it holds
inline constexpr float kButtonHeight = 44;
inline constexpr float kTouch = 40;    // the smallest side of a touch area a finger hits
inline constexpr float kDialogMargin = 24;  // the least room between a dialog and the screen's sides

}  // namespace versario::theme
