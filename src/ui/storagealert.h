// The alert that tells the player a change could not be saved because the device has no room
// left (a rule returned its storage failure, e.g. the week advance). Nothing was written, so the
// player can free some space and try the same thing again.
//
//   if (r.status == WeekAdvanceResult::Status::storageFailure)
//       showNoRoomToSave(stage(), lang, [&stage] { stage.open("home"); });
#pragma once

#include <functional>
#include <string>

#include "data/lang.h"

namespace versario {

class Stage;

// The one sentence the player reads, in lang.
std::string noRoomToSaveText(Lang lang);

// Opens the alert with its OK button; afterOk runs once the player has pressed it.
void showNoRoomToSave(Stage& stage, Lang lang, std::function<void()> afterOk = {});

}  // namespace versario
