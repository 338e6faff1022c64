#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, SDL2_ttf with FreeType, SDL2_mixer, pugixml, zlib,
# libjpeg-turbo, libpng) as static WebAssembly libraries from Debian's source packages, into
#   <build>/deps/prefix      (include/, lib/, lib/pkgconfig/): for the single-threaded game
#   <build>/deps/prefix-mt   the same built with -pthread (--threads): for the threaded game
# Usage: tools/web/build-deps.sh [--threads] [build folder, default build-web]
#
# The two sets are separate because a threaded WebAssembly module shares its memory between workers:
# every object linked into it must be compiled with atomics and bulk memory, which -pthread turns on,
# and the single-threaded page cannot use such objects where the browser gives no shared memory.
#
# Sources come through `apt-get source` with a private apt configuration under <build>/deps/apt (its own
# deb-src list, state and cache), so the system's apt configuration is never changed. Each library is
# built once: a stamp file per library makes a second run do nothing. emscripten's own ports are not
# used, as they download from the internet.
#
# SDL2, SDL2_ttf and SDL2_mixer are compiled straight from their sources with fixed settings rather than
# through their configure scripts: SDL2 ships a configuration header for emscripten, and under emcc every
# configure check is a full compile and link, which is where most of a configure-based build's time went.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
THREADS=0
if [ "${1:-}" = "--threads" ]; then THREADS=1; shift; fi
BUILD=$(realpath -m "${1:-$ROOT/build-web}")
DEPS=$BUILD/deps
SRC=$DEPS/src
# The threaded set has its own prefix, objects, logs and stamps; the sources are shared.
if [ "$THREADS" = 1 ]; then SET=-mt; else SET=; fi
PREFIX=$DEPS/prefix$SET
OBJ=$DEPS/obj$SET
STAMPS=$DEPS/stamps$SET
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
mkdir -p "$PREFIX/lib/pkgconfig" "$PREFIX/include" "$SRC" "$DEPS/stamps" "$STAMPS" "$OBJ"

command -v emcc >/dev/null || { echo "build-deps: emcc not found (apt-get install emscripten)" >&2; exit 1; }
# Debian's emscripten runs its JavaScript tools on Node.js with Debian's node modules (acorn); a Node.js
# from elsewhere does not look in Debian's module folder by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Flags every library is built with: small and fast code; no threads (the page decodes on the main
# thread between frames: engine/assets/WorkerPool.h), or -pthread for the threaded set.
if [ "$THREADS" = 1 ]; then TFLAGS=(-pthread); else TFLAGS=(); fi
export CFLAGS="-O2${TFLAGS[*]:+ ${TFLAGS[*]}}"
export CXXFLAGS="$CFLAGS"
export LDFLAGS="${TFLAGS[*]:-}"

# ---- Sources ----
APT=$DEPS/apt
apt_private() {
  apt-get -q -o Dir::Etc::SourceList="$APT/sources.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State="$APT/state" -o Dir::Cache="$APT/cache" -o Dir::State::status=/var/lib/dpkg/status \
    -o Debug::NoLocking=1 -o APT::Sandbox::User=root "$@"
}
fetch_sources() {
  [ -f "$DEPS/stamps/sources" ] && return 0
  mkdir -p "$APT/state/lists/partial" "$APT/cache/archives/partial"
  # The same mirror and release the system uses, as a deb-src entry in our own list only.
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main" \
    >"$APT/sources.list"
  apt_private update >/dev/null
  (cd "$SRC" && apt_private source libsdl2 libsdl2-ttf libsdl2-mixer pugixml zlib libjpeg-turbo libpng1.6 freetype \
    >"$DEPS/apt-source.log" 2>&1) || { tail -20 "$DEPS/apt-source.log" >&2; exit 1; }
  touch "$DEPS/stamps/sources"
}
srcdir() {  # srcdir PREFIX-OF-FOLDER: the unpacked source folder of a package
  find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1*" | sort | head -1
}

stamp_done() { [ -f "$STAMPS/$1" ]; }
stamp() { touch "$STAMPS/$1"; echo "build-deps: $1${SET} built"; }

pc() {  # pc NAME VERSION CFLAGS LIBS [REQUIRES]
  cat >"$PREFIX/lib/pkgconfig/$1.pc" <<PC
prefix=$PREFIX
includedir=\${prefix}/include
libdir=\${prefix}/lib
Name: $1
Description: $1 for WebAssembly
Version: $2
Requires: ${5:-}
Cflags: $3
Libs: $4
PC
}

# emcmake's own test runner passes Node.js a flag that Node.js 20 refuses, so every check that runs a
# test program (type sizes among them) would read node's exit code. And emscripten 3.1.6's loader
# takes the fetch of a newer Node.js for a browser's and fails to read the .wasm file: fetch is off.
cmake_lib() {  # cmake_lib NAME SOURCE [cmake args...]
  local name=$1 src=$2; shift 2
  emcmake cmake -S "$src" -B "$OBJ/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" "$@" >"$DEPS/$name$SET.log" 2>&1 \
    || { tail -30 "$DEPS/$name$SET.log" >&2; exit 1; }
  cmake --build "$OBJ/$name" -j "$JOBS" >>"$DEPS/$name$SET.log" 2>&1 && cmake --install "$OBJ/$name" >>"$DEPS/$name$SET.log" 2>&1 \
    || { tail -30 "$DEPS/$name$SET.log" >&2; exit 1; }
}

# compile_lib NAME OUTPUT.a CFLAGS... -- SOURCES...: compiles sources in parallel into one archive
compile_lib() {
  local name=$1 out=$2; shift 2
  local flags=("${TFLAGS[@]}")
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done; shift
  local obj=$OBJ/$name
  rm -rf "$obj"; mkdir -p "$obj"
  printf '%s\n' "$@" | nl -nln | while read -r n f; do echo "$f $obj/$n.o"; done >"$obj/list"
  # shellcheck disable=SC2016
  xargs -P "$JOBS" -L 1 sh -c 'emcc -c "$0" -o "$1" '"$(printf '%q ' "${flags[@]}")" <"$obj/list" \
    >"$DEPS/$name$SET.log" 2>&1 || { grep -m 20 -i error "$DEPS/$name$SET.log" >&2; exit 1; }
  rm -f "$out"
  emar rcs "$out" "$obj"/*.o
}

# ---- zlib ----
build_zlib() {
  stamp_done zlib && return 0
  local s; s=$(srcdir zlib-)
  # zlib builds in its source folder: the threaded set builds in a copy of its own.
  if [ "$THREADS" = 1 ]; then rm -rf "$OBJ/zlib-src"; cp -a "$s" "$OBJ/zlib-src"; s=$OBJ/zlib-src; fi
  (cd "$s" && rm -f zconf.h.orig
   emconfigure ./configure --static --prefix="$PREFIX" >"$DEPS/zlib$SET.log" 2>&1 &&
   emmake make -j "$JOBS" libz.a >>"$DEPS/zlib$SET.log" 2>&1 && emmake make install >>"$DEPS/zlib$SET.log" 2>&1) \
    || { tail -30 "$DEPS/zlib$SET.log" >&2; exit 1; }
  stamp zlib
}

# ---- libpng ----
build_png() {
  stamp_done png && return 0
  cmake_lib png "$(srcdir libpng1.6-)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$PREFIX" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DSKIP_INSTALL_PROGRAMS=ON
  stamp png
}

# ---- libjpeg-turbo ----
build_jpeg() {
  stamp_done jpeg && return 0
  cmake_lib jpeg "$(srcdir libjpeg-turbo-)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON \
    -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$PREFIX/lib" -DCMAKE_INSTALL_INCLUDEDIR="$PREFIX/include"
  stamp jpeg
}

# ---- pugixml ----
build_pugixml() {
  stamp_done pugixml && return 0
  cmake_lib pugixml "$(srcdir pugixml-)" -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_INSTALL_INCLUDEDIR=include
  stamp pugixml
}

# ---- FreeType ----
# With the zlib above: left alone it compiles its own copy, whose symbols clash with it at link time.
build_freetype() {
  stamp_done freetype && return 0
  cmake_lib freetype "$(srcdir freetype-)" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$PREFIX" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DCMAKE_INSTALL_LIBDIR=lib
  stamp freetype
}

# ---- SDL2 ----
# The folders below are the ones SDL's own build picks for emscripten (threads through pthread in the
# threaded set, none otherwise); every other platform's files are left out rather than compiled to
# nothing. Its emscripten configuration header turns threads on by itself under -pthread.
build_sdl2() {
  stamp_done sdl2 && return 0
  local s; s=$(srcdir libsdl2-2)
  local threads=thread/generic
  [ "$THREADS" = 1 ] && threads=thread/pthread
  local dirs=(. atomic audio audio/dummy audio/disk audio/emscripten cpuinfo dynapi events file filesystem/emscripten
    haptic haptic/dummy joystick joystick/emscripten libm loadso/dlopen locale locale/emscripten misc misc/emscripten
    power power/emscripten render render/opengles2 render/software sensor sensor/dummy stdlib thread "$threads"
    timer timer/unix video video/yuv2rgb video/emscripten)
  local files=() d
  for d in "${dirs[@]}"; do files+=("$s/src/$d"/*.c); done
  compile_lib sdl2 "$PREFIX/lib/libSDL2.a" -O2 -I"$s/include" -I"$s/src" \
    -Wno-deprecated-declarations -- "${files[@]}"
  mkdir -p "$PREFIX/include/SDL2"
  cp "$s"/include/*.h "$PREFIX/include/SDL2/"
  pc sdl2 2.26.5 "-I\${includedir}/SDL2 -D_REENTRANT" "-L\${libdir} -lSDL2"
  stamp sdl2
}

# ---- SDL2_ttf ----
# One source file; shaping through HarfBuzz is off (the game's texts need no complex scripts).
build_ttf() {
  stamp_done ttf && return 0
  local s; s=$(srcdir libsdl2-ttf-)
  compile_lib ttf "$PREFIX/lib/libSDL2_ttf.a" -O2 -I"$PREFIX/include/SDL2" -I"$PREFIX/include/freetype2" \
    -DTTF_USE_HARFBUZZ=0 -- "$s/SDL_ttf.c"
  cp "$s/SDL_ttf.h" "$PREFIX/include/SDL2/"
  pc SDL2_ttf 2.20.1 "-I\${includedir}/SDL2" "-L\${libdir} -lSDL2_ttf -lfreetype" "sdl2"
  stamp ttf
}

# ---- SDL2_mixer ----
# WAV only: every sound the game ships is baked to WAV.
build_mixer() {
  stamp_done mixer && return 0
  local s; s=$(srcdir libsdl2-mixer-)
  compile_lib mixer "$PREFIX/lib/libSDL2_mixer.a" -O2 -I"$PREFIX/include/SDL2" -I"$s/include" -I"$s/src" \
    -I"$s/src/codecs" -DMUSIC_WAV -- "$s"/src/*.c "$s"/src/codecs/*.c
  cp "$s/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
  pc SDL2_mixer 2.6.2 "-I\${includedir}/SDL2" "-L\${libdir} -lSDL2_mixer" "sdl2"
  stamp mixer
}

# ---- Main ----
start=$SECONDS
fetch_sources
build_zlib
build_png &
build_jpeg &
build_pugixml &
build_freetype &
build_sdl2 &
wait %1 %2 %3 %4 %5 || true
for s in png jpeg pugixml freetype sdl2; do stamp_done $s || { echo "build-deps: $s failed (see $DEPS/$s$SET.log)" >&2; exit 1; }; done
build_ttf
build_mixer
echo "build-deps: libraries in $PREFIX ($((SECONDS - start)) s)"
