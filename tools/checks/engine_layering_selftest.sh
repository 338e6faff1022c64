#!/usr/bin/env bash
# Shows that engine_layering.sh catches every spelling of an upward include, names its file and line,
# and lets through what the engine may include. Works on small trees in a temporary folder.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check="$here/engine_layering.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# tree NAME FILE CONTENT: a fresh source root holding one engine file (and a game/ and tools/ beside it).
tree() {
  local root="$scratch/$1"
  mkdir -p "$root/engine/core" "$root/game/core" "$root/tools/common" "$root/app"
  printf '#pragma once\n' >"$root/engine/core/Object.h"
  mkdir -p "$(dirname "$root/$2")"
  printf '%b' "$3" >"$root/$2"
  echo "$root"
}

# expect STATUS DESCRIPTION ROOT [TEXT]: the check's status, and TEXT in what it prints.
expect() {
  local want=$1 what=$2 root=$3 text=${4:-}
  local out got
  out=$("$check" "$root" 2>&1)
  got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $what: status $got, expected $want"; printf '%s\n' "$out"
    failures=$((failures + 1))
  elif [ -n "$text" ] && [[ $out != *"$text"* ]]; then
    echo "FAIL: $what: output lacks '$text':"; printf '%s\n' "$out"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

expect 0 "engine, standard and library includes pass" "$(tree clean engine/ui/Button.cpp \
  '#include "engine/ui/Button.h"\n#include <vector>\n#include <SDL.h>\n#include "../core/Object.h"\n')"
expect 0 "a commented-out include passes" "$(tree comments engine/ui/Look.cpp \
  '// #include "game/core/GameManager.h"\n/* see game/ for the users */\n')"
# The compiler finds a quoted name next to the including file first: there it is the engine's own.
nested=$(tree nested engine/ui/Look.cpp '#include "game/Theme.h"\n')
mkdir -p "$nested/engine/ui/game" && : >"$nested/engine/ui/game/Theme.h"
expect 0 "a folder of the engine that happens to be named game passes" "$nested"
expect 1 "a game include is caught with its file and line" "$(tree game engine/ui/Button.cpp \
  '#include "engine/ui/Button.h"\n\n#include "game/core/GameManager.h"\n')" \
  'engine/ui/Button.cpp:3: includes "game/core/GameManager.h"'
expect 1 "a bracketed tools include in a header is caught" "$(tree tools engine/io/Png.h \
  '#pragma once\n#include <tools/common/Png.h>\n')" 'engine/io/Png.h:2:'
expect 1 "a relative climb into game/ is caught" "$(tree relative engine/render/Sprite.cpp \
  '#include "../../game/assets/SpriteManager.h"\n')" 'engine/render/Sprite.cpp:1:'
expect 1 "spaces around the hash and an app include are caught" "$(tree spaced engine/Engine.cpp \
  '  #  include "app/Options.h"\n')" 'engine/Engine.cpp:1:'
expect 2 "a root without engine/ is a usage error" "$scratch/nowhere"
[ "$failures" -eq 0 ]
