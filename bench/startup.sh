#!/usr/bin/env bash
# Start-up of the release build: from process start to the first built screen (the welcome
# screen, built from the save file), and the peak memory, measured with /usr/bin/time -v. The
# headless driver runs a script of one `scene` (it prints the name of the screen built) and then
# exits; no picture is drawn or written, so the wall time of the whole run is an upper bound of
# the time to the first built screen (the peak memory is read in a run of its own). Three cases:
#   - first start: no data.db, the schema is made (a fresh folder for every run);
#   - a career of 20,000 songs, 2,000 videos and twenty years of statistics after a clean end:
#     the file is checked with the quick check and found up to date (one folder for every run,
#     brought up to date by a run before the timed ones);
#   - the same career after a run that did not end cleanly (the note of the clean end taken away
#     before every run): the full integrity check.
# Each case runs RUNS times (default 7); the median time and the largest peak memory are printed.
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
printf 'scene\n' >"$tmp/script"
SDL_AUDIODRIVER=dummy "$bench" --career "$tmp/career.db" >/dev/null
mkdir -p "$tmp/career"
cp "$tmp/career.db" "$tmp/career/data.db"
SDL_AUDIODRIVER=dummy "$bin" --headless --data-dir "$tmp/career" --script "$tmp/script" >/dev/null

# One run of the case given as $1; prints "SECONDS KILOBYTES". The time is the shell's clock around
# the game alone; the peak memory comes from a second run under time -v, whose own start-up would
# be counted in the first.
run_once() {
  local docs
  prepare() {
    case $1 in
      first) docs=$tmp/first; rm -rf "$docs" && mkdir -p "$docs" ;;
      clean) docs=$tmp/career ;;
      unclean) docs=$tmp/career; : >"$docs/versario.lock" ;;
    esac
  }
  prepare "$1"
  local start=$EPOCHREALTIME
  SDL_AUDIODRIVER=dummy "$bin" --headless --data-dir "$docs" --script "$tmp/script" >"$tmp/out" 2>"$tmp/err" ||
    { cat "$tmp/err" >&2; exit 1; }
  local end=$EPOCHREALTIME
  grep -qx welcomeScreen "$tmp/out" || { echo "startup: the welcome screen was not built" >&2; exit 1; }
  prepare "$1"
  SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$tmp/time" \
    "$bin" --headless --data-dir "$docs" --script "$tmp/script" >"$tmp/out" 2>"$tmp/err" ||
    { cat "$tmp/err" "$tmp/time" >&2; exit 1; }
  awk -F': ' -v s="$start" -v e="$end" '
    /Maximum resident set size/ { kb = $2 }
    END { printf "%.4f %d\n", e - s, kb }' "$tmp/time"
}

for case in first clean unclean; do
  for _ in $(seq "$runs"); do run_once "$case"; done | sort -n | awk -v c="$case" -v n="$runs" '
    BEGIN { name["first"] = "first start"; name["clean"] = "20,000 songs, after a clean end";
            name["unclean"] = "20,000 songs, after a run that did not end cleanly" }
    { t[NR] = $1; if ($2 > kb) kb = $2 }
    END { printf "startup (%s): first built screen within %.1f ms (median of %d), peak memory %.1f MB\n",
                 name[c], t[int((n + 1) / 2)] * 1000, n, kb / 1024 }'
done
