#!/usr/bin/env bash
# Every benchmark with one command: builds the release preset, runs each bench/*.cpp program
# (median, mean and spread of 3 repetitions), then the start-up of the game (bench/startup.sh) and
# the carrying of a large saves file (bench/carry.sh).
#
#   bench/run.sh                      # all of them
#   bench/run.sh --benchmark_filter=Static   # extra arguments go to every Google Benchmark program
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
export SDL_AUDIODRIVER=dummy
for bench in build/release/bench/*_bench; do
  echo "== $(basename "$bench")"
  "$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
done
echo "== startup"
bench/startup.sh
echo "== carry"
bench/carry.sh
