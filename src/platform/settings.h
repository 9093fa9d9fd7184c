// The game's few settings that are not in data.db: the advertising identities of the app and of
// its two units, and whether advertisements are shown at all. Read from settings.ini in the
// documents folder when it exists ("key = value" lines, "#" comments); defaults otherwise.
#pragma once

#include <cstddef>
#include <string>

#include "platform/ads.h"

namespace versario {

// The most of settings.ini that is read; a few lines are all it ever needs.
inline constexpr size_t kMaxSettingsBytes = 64 * 1024;

// Reads the file at path over the defaults; unknown keys and bad lines are ignored (and logged).
// Only a regular file is read (a FIFO, a device or a folder gives the defaults), and only its
// first kMaxSettingsBytes.
AdSettings readAdSettings(const std::string& path);

}  // namespace versario
