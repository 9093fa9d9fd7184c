#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset test >/dev/null
cmake --build --preset test
# The release build (the one players run, with the benchmarks) must compile cleanly too.
cmake --preset release >/dev/null
cmake --build --preset release
# Damaged save files: the fuzz targets, for a bounded time.
scripts/fuzz.sh 60
# Last, so that the test runner's summary closes the output.
ctest --preset test
