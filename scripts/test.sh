#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset test >/dev/null
cmake --build --preset test
# The release build (the one players run, with the benchmarks) must compile cleanly too. It does
# not stop on a warning itself (a player's newer compiler may warn), so a warning fails here.
cmake --preset release >/dev/null
cmake --build --preset release 2>&1 | tee build/release-build.log
if grep -q 'warning:' build/release-build.log; then
  echo "test: the release build has compiler warnings (above)" >&2
  exit 1
fi
# Damaged save files: the fuzz targets, for a bounded time.
scripts/fuzz.sh 60
# The page played in headless Chromium by touch, when the web build is there (scripts/web.sh).
if [[ -f build/web/versario.js ]]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  for t in tests/web/*.mjs; do
    [[ $t == */harness.mjs ]] || node "$t"
  done
fi
# Last, so that the test runner's summary closes the output.
ctest --preset test
