#!/usr/bin/env bash
# Fails when a file under engine/ includes one of the layers above it (game/, tools/ or app/).
#
#   tools/checks/engine_layering.sh [SOURCE_ROOT]     (default: the root this script lives in)
#
# The dependency arrows point one way: app -> game -> engine. The engine's include path already leaves
# the rest of the source tree out, but a header that no engine file compiles, or a relative include
# ("../../game/..."), would slip past the compiler; this reads every #include line instead. Each offence
# is printed as FILE:LINE: the include, and the status is 1; a clean tree gives 0, a missing root 2.
set -euo pipefail

root=${1:-"$(cd "$(dirname "$0")/../.." && pwd)"}
if [ ! -d "$root/engine" ]; then
  echo "engine_layering: no engine/ folder under $root" >&2
  exit 2
fi
root=$(cd "$root" && pwd -P)

found=0
while IFS= read -r -d '' file; do
  rel=${file#"$root"/}
  dir=$(dirname "$file")
  # Line number and the quoted or bracketed name of every include directive (comments start with //
  # and so never match).
  while IFS=: read -r line name; do
    target=$name
    # A relative name is resolved against the including file's folder, where the compiler looks first.
    if [ -e "$dir/$name" ] || [[ $name == ../* || $name == ./* ]]; then
      target=$(realpath -m --relative-to="$root" "$dir/$name")
    fi
    case $target in
      game/* | tools/* | app/*)
        echo "$rel:$line: includes \"$name\" (engine/ must not include game/, tools/ or app/)"
        found=1
        ;;
    esac
  done < <(sed -n -E 's@^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*@\1@; T; =; p' "$file" |
             paste -d: - -)
done < <(find "$root/engine" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) -print0 | sort -z)

if [ "$found" -ne 0 ]; then
  echo "engine_layering: the engine must know nothing of the game; move the shared piece into engine/" >&2
  exit 1
fi
