#!/usr/bin/env bash
# Installs every Debian package the game needs to build, run, test and
# benchmark, but only when something is missing, so a second run costs nothing.
#
#   scripts/setup.sh        what the desktop game, its tests and benchmarks need
#   scripts/setup.sh web    that and what the browser tests need (scripts/web.sh asks for it)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev libsqlitecpp-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfmt-dev libturbojpeg0-dev libgif-dev libexif-dev libutf8proc-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  python3 librsvg2-bin vorbis-tools
  fonts-inter fonts-bebas-neue fonts-dancingscript fonts-font-awesome fonts-dejavu-core
  fonts-urw-base35
  time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The page packs its pictures as WebP (cwebp) and its code gzipped by zopfli (web/pack.py), and
# the browser tests play it (scripts/web.sh builds it and asks for these with it): Debian's
# Node.js, npm and Chromium. A Node.js installed otherwise that brings its own npm is used as it is.
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ ${1:-} == web || -f $root/build/web/versario.js ]]; then
  command -v cwebp >/dev/null || missing+=(webp)
  command -v zopfli >/dev/null || missing+=(zopfli)
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  [[ -x /usr/bin/chromium ]] || command -v chromium >/dev/null || missing+=(chromium)
fi

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
