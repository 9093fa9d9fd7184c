#!/usr/bin/env bash
# Start-up of the release build: from process start to the first frame of the welcome screen,
# and the peak memory, measured with /usr/bin/time -v. The headless driver runs a script of one
# `shot` (the first frame, drawn and written as a PNG) and then exits, so the wall time of the
# whole run is an upper bound of the time to the first frame. Two cases: the very first start
# (no data.db: the schema is created) and a start on a long career (a data.db with 2,000 songs
# and twenty years of statistics that is checked and brought up to date). Each case runs
# RUNS times (default 7); the median time and the largest peak memory are printed.
#
#   bench/startup.sh            # after: cmake --preset release && cmake --build --preset release
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/versario
bench=build/release/bench/frame_bench
runs=${RUNS:-7}
[[ -x $bin && -x $bench ]] || { echo "startup: build the release preset first" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'shot %s/first.png\n' "$tmp" >"$tmp/script"
SDL_AUDIODRIVER=dummy "$bench" --career "$tmp/career.db" >/dev/null

# One run in a fresh documents folder (with the career file when $1 is "career"); prints
# "SECONDS KILOBYTES".
run_once() {
  rm -rf "$tmp/docs" && mkdir -p "$tmp/docs"
  [[ $1 == career ]] && cp "$tmp/career.db" "$tmp/docs/data.db"
  rm -f "$tmp/first.png"
  # time -v reports the wall time in hundredths only: the shell's clock gives microseconds.
  local start=$EPOCHREALTIME
  SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$tmp/time" \
    "$bin" --headless --data-dir "$tmp/docs" --script "$tmp/script" >/dev/null 2>"$tmp/err" ||
    { cat "$tmp/err" "$tmp/time" >&2; exit 1; }
  local end=$EPOCHREALTIME
  [[ -s $tmp/first.png ]] || { echo "startup: no first frame was written" >&2; exit 1; }
  awk -F': ' -v s="$start" -v e="$end" '
    /Maximum resident set size/ { kb = $2 }
    END { printf "%.4f %d\n", e - s, kb }' "$tmp/time"
}

for case in first career; do
  for _ in $(seq "$runs"); do run_once "$case"; done | sort -n | awk -v c="$case" -v n="$runs" '
    { t[NR] = $1; if ($2 > kb) kb = $2 }
    END { printf "startup (%s start): first frame within %.0f ms (median of %d), peak memory %.1f MB\n",
                 c == "first" ? "first" : "long career", t[int((n + 1) / 2)] * 1000, n, kb / 1024 }'
done
