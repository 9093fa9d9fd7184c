#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "There is no display to open a window on; run the game without one through the headless driver: build/release/versario --headless --script FILE" >&2
  exit 1
fi
exec build/release/versario "$@"
