// The game's few settings that are not in data.db: the advertising identities of the app and of
// its two units, and whether advertisements are shown at all. Read from settings.ini in the
// documents folder when it exists ("key = value" lines, "#" comments); defaults otherwise.
#pragma once

#include <string>

#include "platform/ads.h"

namespace versario {

// Reads the file at path over the defaults; unknown keys and bad lines are ignored (and logged).
AdSettings readAdSettings(const std::string& path);

}  // namespace versario
