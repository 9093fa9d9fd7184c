// What the game needs of the page when it runs in a browser: the page's size, the saves kept in
// the browser's persistent storage, and the frame figures a test reads (the photo library is
// webpicker.h). Only the WebAssembly build has these.
#pragma once

#ifdef __EMSCRIPTEN__

#include <cstdint>
#include <string>

namespace versario {

// The page's size in CSS pixels (the window; SDL multiplies it by the device pixel ratio).
void webPageSize(int& width, int& height);

// The documents folder lives in memory and is copied to the browser's storage (IndexedDB): the
// frame loop asks for a copy after every frame that committed, and a cover asks when it is
// written. A copy asked for while one is on its way follows it. The copy of one frame's commits
// goes as one IndexedDB transaction, so a closed tab keeps either all of them or none.
void webPersist();
// True once when copies begin to fail (the browser's storage is full or turned off): the player
// is told, and the next commit tries again.
bool webPersistFailed();

// The page downloads the pictures of one set (the suffix the game draws at its start: "", "@2",
// "@3" or "@4"), those of the first screen before the game starts, the others after its first frame.
// The game names its suffix (the page begins with its own reckoning of it and fetches another
// scale only when the game draws at one it has not), and asks whether the rest has arrived.
void webPicturesFor(const char* suffix);
bool webPicturesArrived();
// A frame drew a screen whose pictures have not arrived: the page covers it with its loading bar
// and this text until they have (an empty text takes the cover away).
void webWaitingForPictures(const std::string& text);

// The browser's answer to the page's request to keep its storage for good, asked with the first
// copy to it: 1 granted, 0 refused (the browser may clear the saves under pressure), -1 not
// answered yet or no such request in this browser.
int webStorageKept();

// Hands the file at path (in the page's memory) to the browser's downloads under name.
void webOfferDownload(const std::string& path, const std::string& name);
// Opens the browser's file window for a saves file; what it answers waits for webTakeSavesFile:
// "" nothing yet, "cancel", or the path under /tmp the chosen file was copied to.
void webChooseSavesFile();
std::string webTakeSavesFile();

// The colour of the page around the game (its letterbox bars are drawn in it).
constexpr uint32_t kPageColour = 0x11131b;
// In a landscape tab on a touch screen the page shows this hint over the game (an empty text
// takes it away).
void webTurnHint(const std::string& text);

// Covers the page with the sentence that the game has ended (the page stays open).
void webGameEnded(const std::string& sentence);

// Marks the end of a frame for the figures the page keeps (window.versario: the time of the first
// frame and the newest frames' durations).
void webFrameStart();
void webFrameDone();


}  // namespace versario

#endif
