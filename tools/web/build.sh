#!/usr/bin/env bash
# Builds the page into build-web/web/site: the native build's baked content (the baker runs here) and game
# (it plays the start to find what the first screen reads), the WebAssembly libraries (build-deps.sh,
# cached: a plain set and a threaded one), then the game with emscripten twice: single-threaded in
# build-web (dazzle.js, with the content and the page's files) and threaded in build-web-mt (dazzle-mt.js
# beside it; web/shell.js picks one).
# Usage: tools/web/build.sh   (from anywhere; JOBS=N to set the parallel jobs)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
cd "$ROOT"
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}  # Debian's emscripten needs Debian's acorn

start=$SECONDS
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$JOBS" --target dazzle_content dazzle  # the game plays its start to pack the content
JOBS=$JOBS tools/web/build-deps.sh build-web
JOBS=$JOBS tools/web/build-deps.sh --threads build-web
# emcmake's own test runner passes Node.js a flag newer versions refuse (see build-deps.sh).
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DDAZZLE_NATIVE_CONTENT="$ROOT/build/content" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" >/dev/null
cmake --build build-web -j "$JOBS"
emcmake cmake -S . -B build-web-mt -DCMAKE_BUILD_TYPE=Release -DDAZZLE_WEB_THREADS=ON \
  -DDAZZLE_WEB_DEPS="$ROOT/build-web/deps/prefix-mt" -DDAZZLE_WEB_SITE="$ROOT/build-web/web/site" \
  -DDAZZLE_NATIVE_CONTENT="$ROOT/build/content" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" >/dev/null
cmake --build build-web-mt -j "$JOBS"
echo "web: page in build-web/web/site ($((SECONDS - start)) s)"
