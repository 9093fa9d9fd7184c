#!/usr/bin/env bash
# Carrying a large saves file, in the release build: the peak memory and the wall time of an
# import and of an export of about 650 MB (a career, 600 albums and a 1 MB cover for each), each
# the whole headless driver from its start (measured with /usr/bin/time -v). The file is made
# from the game's own export of a new career, with the albums and covers added to it by
# Python's sqlite3; each cover is one of the game's pictures with 1 MB of comment segments after
# its start, so that it is a JPEG the game decodes.
#
#   bench/carry.sh            # after: cmake --preset release && cmake --build --preset release
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/versario
covers=${COVERS:-600}
[[ -x $bin ]] || { echo "carry: build the release preset first" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy
play() { "$bin" --headless --data-dir "$tmp/docs" --script <(printf '%b' "$1") >"$tmp/out" 2>"$tmp/err" ||
  { cat "$tmp/err" >&2; exit 1; }; }
mkdir "$tmp/docs"
play 'tap #play\ntap #slot-1\ntap #start\ntap #continue\ntap #accept\n'
play 'tap #play\nwait 500\ntap #saves\nwait 500\ntap #export-saves\nwait 300\n'
mv "$tmp"/docs/versario-saves-*.versario "$tmp/big.versario"
python3 - "$tmp/big.versario" "$covers" build/release/assets/images/adapt-1@2.jpg <<'EOF'
import os, sqlite3, struct, sys
path, count, picture = sys.argv[1], int(sys.argv[2]), open(sys.argv[3], 'rb').read()
segment = b'\xff\xfe' + struct.pack('>H', 65535) + os.urandom(65533)
cover = picture[:2] + segment * 16 + picture[2:]
db = sqlite3.connect(path)
for i in range(count):
    db.execute("INSERT INTO albums (who, id, name) VALUES (1, ?, ?)", (1000 + i, 'Album %d' % i))
    db.execute("INSERT INTO carried_covers (name, picture) VALUES (?, ?)", ('album%d.jpg' % (1000 + i), cover))
db.commit()
EOF
size_mb=$(( $(stat -c %s "$tmp/big.versario") / 1048576 ))
measure() {  # $1: what, $2: script; prints the figures of one run
  local start=$EPOCHREALTIME
  /usr/bin/time -v -o "$tmp/time" "$bin" --headless --data-dir "$tmp/docs" --script <(printf '%b' "$2") \
    >"$tmp/out" 2>"$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
  local end=$EPOCHREALTIME
  grep -q "$3" "$tmp/out" || { echo "carry: $1 did not say $3" >&2; cat "$tmp/out" >&2; exit 1; }
  awk -F': ' -v s="$start" -v e="$end" -v what="$1" -v mb="$size_mb" '
    /Maximum resident set size/ { kb = $2 }
    END { printf "carry (%s, %d MB): %.2f s, peak memory %.1f MB\n", what, mb, e - s, kb / 1024 }' "$tmp/time"
}
cp "$tmp/big.versario" "$tmp/docs/import.versario"
measure "import of $covers covers" 'tap #play\nwait 500\ntap #saves\nwait 500\ntap #import-saves\nalert IMPORT\nwait 500\ndump\n' \
  "SAVES IMPORTED"
rm "$tmp/docs/import.versario"
measure "export of $covers covers" 'tap #play\nwait 500\ntap #saves\nwait 500\ntap #export-saves\nwait 300\ndump\n' \
  "SAVES EXPORTED"
