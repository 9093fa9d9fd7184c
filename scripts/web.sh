#!/usr/bin/env bash
# Builds the WebAssembly version of the game with Debian's Emscripten.
#
#   scripts/web.sh          build the libraries (once) and the page into build/web
#   scripts/web.sh libs     build only the libraries
#   scripts/web.sh serve    serve build/web on http://127.0.0.1:8080 (PORT=... to change)
#
# Every library comes from its Debian source package and is built with Emscripten
# into a cache outside the checkout (VERSARIO_WEB_CACHE, default ~/.cache/versario-web).
# A stamp file per library makes a second run reuse what the first built.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache=${VERSARIO_WEB_CACHE:-$HOME/.cache/versario-web}
prefix=$cache/prefix
srcdir=$cache/src
work=$cache/build
# Compiler jobs at a time (JOBS=...; by default half the cores, and both of two): the only bound
# on the load the build puts on the machine, which never waits on the load others put on it.
jobs=${JOBS:-$(( $(nproc) > 2 ? $(nproc) / 2 : $(nproc) ))}

say() { echo "web: $*"; }
# Emscripten's JavaScript optimizer needs Debian's node modules (acorn) even when
# the node on the PATH is not Debian's own.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [[ ${1:-} == serve ]]; then
  port=${PORT:-8080}
  [[ -f $root/build/web/index.html ]] || { echo "web: build the page first: scripts/web.sh" >&2; exit 1; }
  say "serving $root/build/web on http://127.0.0.1:$port"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web"
fi

# --- tools -----------------------------------------------------------------
# The native build makes the assets the page packs, and the browser tests play the page:
# their packages first (Node.js, npm and Chromium too).
"$root/scripts/setup.sh" web
need=()
for p in emscripten dpkg-dev cmake ninja-build python3 tcl; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if ((${#need[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "web: these packages are missing and installing them needs root: ${need[*]}" >&2
    exit 1
  fi
  say "installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

mkdir -p "$prefix" "$srcdir" "$work"

# --- source packages ---------------------------------------------------------
# apt-get source needs deb-src lines. When the system has none, a private apt
# setup (its own sources and lists in a temporary folder) is used for this run
# only, so the machine's apt configuration is left as it was.
aptsrc=()
aptdir=
cleanup() { if [[ -n $aptdir ]]; then rm -rf "$aptdir"; fi; }
trap cleanup EXIT
have_src() { apt-get "${aptsrc[@]}" source --download-only --print-uris "$1" >/dev/null 2>&1; }
fetch() {
  local pkg=$1
  if [[ ! -f $srcdir/$pkg.fetched ]]; then
    if ((${#aptsrc[@]} == 0)) && ! have_src "$pkg"; then
      aptdir=$(mktemp -d)
      chmod 755 "$aptdir"
      mkdir -p "$aptdir/parts" "$aptdir/lists/partial"
      suites=$(. /etc/os-release && echo "$VERSION_CODENAME")
      cat >"$aptdir/parts/web-src.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suites $suites-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

EOF
      aptsrc=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$aptdir/parts"
              -o "Dir::State::Lists=$aptdir/lists")
      say "reading the source package lists"
      apt-get "${aptsrc[@]}" update -qq
    fi
    say "fetching the source of $pkg"
    (cd "$srcdir" && apt-get "${aptsrc[@]}" source --download-only "$pkg" >"$srcdir/$pkg.log" 2>&1) \
      || { echo "web: apt-get source $pkg failed" >&2; exit 1; }
    touch "$srcdir/$pkg.fetched"
  fi
}

# Unpacks a fetched source package (with Debian's patches) into a fresh folder
# and prints that folder.
unpack() {
  local pkg=$1 dsc
  dsc=$(ls "$srcdir/${pkg}"_*.dsc | head -n1)
  rm -rf "$work/$pkg"
  mkdir -p "$work/$pkg"
  dpkg-source --no-check -x "$dsc" "$work/$pkg/src" >/dev/null 2>&1
  echo "$work/$pkg/src"
}

# The C++ libraries throw and catch exceptions the game catches: they are built, like the game,
# with Emscripten's exception support.
lib_flags() {
  case $1 in
    sqlitecpp | fmtlib) echo "-O2 -fexceptions" ;;
    *) echo "-O2" ;;
  esac
}
flags="-O2"
cmake_lib() {
  local dir=$1; shift
  emcmake cmake -S "$dir" -B "$dir/_build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/../configure.log" 2>&1 \
    || { tail -30 "$dir/../configure.log" >&2; return 1; }
  cmake --build "$dir/_build" -j "$jobs" >"$dir/../build.log" 2>&1 \
    || { tail -30 "$dir/../build.log" >&2; return 1; }
  cmake --install "$dir/_build" >>"$dir/../build.log" 2>&1
}

# A library's stamp holds the flags it was built with: changing them builds it again.
lib() {
  local pkg=$1 stamp="$prefix/.stamp-$1" key
  key="$(lib_flags "$pkg") $(declare -f "build_$pkg" | md5sum | cut -c1-12)"
  if [[ -f $stamp && $(cat "$stamp") == "$key" ]]; then
    say "$pkg already built"
    return
  fi
  fetch "$pkg"
  say "building $pkg"
  local dir
  dir=$(unpack "$pkg")
  flags=$(lib_flags "$pkg") "build_$pkg" "$dir"
  echo "$key" >"$stamp"
}

build_zlib() {
  (cd "$1" && CFLAGS="$flags" emconfigure ./configure --prefix="$prefix" --static >../configure.log 2>&1 \
    && emmake make -j "$jobs" libz.a >../build.log 2>&1 && emmake make install >>../build.log 2>&1) \
    || { tail -30 "$1/../build.log" "$1/../configure.log" >&2; return 1; }
}
build_libpng1.6() {
  cmake_lib "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DPNG_ARM_NEON=off -DSKIP_INSTALL_EXECUTABLES=ON
}
# With its TurboJPEG interface: the page decodes photos scaled down, as the desktop does.
build_libjpeg-turbo() {
  cmake_lib "$1" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON \
    -DWITH_JAVA=OFF \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
}
build_freetype() {
  cmake_lib "$1" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
# giflib's decoder alone (the game never writes a GIF), as one static library.
build_giflib() {
  (cd "$1" && emcc $flags -c dgif_lib.c gif_err.c gifalloc.c gif_hash.c openbsd-reallocarray.c \
    && emar rcs libgif.a dgif_lib.o gif_err.o gifalloc.o gif_hash.o openbsd-reallocarray.o \
    && mkdir -p "$prefix/lib" "$prefix/include" && cp libgif.a "$prefix/lib/" && cp gif_lib.h "$prefix/include/") \
    >"$1/../build.log" 2>&1 || { tail -30 "$1/../build.log" >&2; return 1; }
}
# SDL2 as the game uses it: video, rendering, events, sound, timers and files; no tests and none of
# the subsystems the game never opens (joysticks, haptics, sensors, power, locale, URLs) or the
# drivers a page has no use for (the disk writer's sound, the offscreen video).
build_libsdl2() {
  cmake_lib "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF -DSDL_ASSEMBLY=OFF -DSDL2_DISABLE_UNINSTALL=ON \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF
}
build_libsdl2-ttf() {
  cmake_lib "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
}
# The page's pictures come as lossless WebP (web/pack.py): libwebp's library alone, without its
# tools, SIMD or threads (the page has neither).
build_libwebp() {
  cmake_lib "$1" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
    -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_WEBP_JS=OFF -DWEBP_ENABLE_SIMD=OFF \
    -DWEBP_USE_THREAD=OFF
}
build_libsdl2-image() {
  cmake_lib "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_WEBP=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -Dwebp_LIBRARY="$prefix/lib/libwebp.a" -Dwebp_INCLUDE_PATH="$prefix/include" \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DJPEG_LIBRARY="$prefix/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$prefix/include"
}
# The sounds are Ogg Vorbis, read by the decoder SDL_mixer carries in its source (stb_vorbis).
build_libsdl2-mixer() {
  cmake_lib "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}
build_sqlite3() {
  # The package holds the full source tree; the single-file form is generated
  # with the native tclsh and then compiled with Emscripten.
  (cd "$1" && mkdir -p _gen && cd _gen && ../configure --disable-tcl --disable-readline >../../configure.log 2>&1 \
    && make sqlite3.c sqlite3.h >../../build.log 2>&1 \
    && emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_ENABLE_FTS5 \
         -c sqlite3.c -o sqlite3.o \
    && emar rcs libsqlite3.a sqlite3.o \
    && mkdir -p "$prefix/lib" "$prefix/include" \
    && cp libsqlite3.a "$prefix/lib/" && cp sqlite3.h ../src/sqlite3ext.h "$prefix/include/") \
    || { tail -30 "$1/../build.log" "$1/../configure.log" >&2; return 1; }
  [[ -f $prefix/lib/libsqlite3.a ]]
}
build_sqlitecpp() {
  cmake_lib "$1" -DSQLITECPP_INTERNAL_SQLITE=OFF -DSQLITECPP_RUN_CPPLINT=OFF \
    -DSQLITECPP_RUN_CPPCHECK=OFF -DSQLITECPP_BUILD_EXAMPLES=OFF -DSQLITECPP_BUILD_TESTS=OFF \
    -DSQLITE3_LIBRARY="$prefix/lib/libsqlite3.a" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" \
    -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLITE3_INCLUDE_DIR="$prefix/include"
}
build_fmtlib() {
  cmake_lib "$1" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON
}
build_utf8proc() {
  cmake_lib "$1" -DUTF8PROC_INSTALL=ON -DUTF8PROC_ENABLE_TESTING=OFF
}

# In build order (VERSARIO_WEB_LIBS picks some of them).
all_libs="zlib libpng1.6 libjpeg-turbo giflib libwebp freetype libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3 sqlitecpp fmtlib utf8proc"
for pkg in ${VERSARIO_WEB_LIBS:-$all_libs}; do
  lib "$pkg"
done
say "libraries ready in $prefix"
[[ ${1:-} == libs ]] && exit 0

# --- the game ----------------------------------------------------------------
# The assets are made by the native release build's tools, then packed into the page.
cd "$root"
say "making the assets natively (build/release)"
cmake --preset release >/dev/null
cmake --build --preset release --target versario_assets -j "$jobs"
say "building the page"
emcmake cmake --preset web -DVERSARIO_WEB_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DVERSARIO_WEB_ASSETS="$root/build/release/assets" >/dev/null
cmake --build --preset web -j "$jobs"
say "page built in $root/build/web (scripts/web.sh serve to open it)"
