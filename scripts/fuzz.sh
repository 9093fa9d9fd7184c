#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset, clang with libFuzzer and the sanitizers) and runs each
# one for a bounded time (seconds, default 60) from the seed corpus in fuzz/corpus. A crash, a
# hang or a leak fails the run; the input that caused it is kept under build/fuzz/artifacts/ and
# the end of the target's log is printed.
#
# Every run starts from the seed corpus alone with a fixed random seed (printed, and settable with
# FUZZ_SEED), so a failing run in CI replays the same inputs on another machine.
#
#   scripts/fuzz.sh                 # 60 seconds a target
#   scripts/fuzz.sh 600             # longer, by hand
#   FUZZ_SEED=7 scripts/fuzz.sh     # another fixed seed
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
seed=${FUZZ_SEED:-20260101}
echo "fuzz: seed $seed (FUZZ_SEED=$seed scripts/fuzz.sh $seconds replays this run)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
out=build/fuzz
mkdir -p "$out/artifacts"
status=0
for target in "$out"/fuzz/*_fuzz; do
  name=$(basename "$target")
  work="$out/corpus-$name"
  # What an earlier run found would change this run's inputs: start from the seed corpus only.
  rm -rf "$work"
  mkdir -p "$work"
  log="$out/$name.log"
  echo "fuzz: $name for ${seconds}s (log: $log)"
  # Statement errors on malformed files are logged by the game on standard error: they go to
  # the log. SQLite on a few pages is fast, so 10 s for one input is a hang.
  if ! "$target" -seed="$seed" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$out/artifacts/$name-" -print_final_stats=1 "$work" fuzz/corpus >"$log" 2>&1; then
    echo "fuzz: $name FAILED with seed $seed; the end of its log:" >&2
    grep -v '^database: \|^  in: ' "$log" | tail -n 60 >&2
    echo "fuzz: replay a kept input with: $target $out/artifacts/$name-<crash file>" >&2
    status=1
  else
    grep -E '^Done [0-9]+ runs' "$log" || true
  fi
done
exit $status
