#!/usr/bin/env bash
# Plays every case of cases.list on one screen shape headless, dumps the tree and takes a screenshot of
# each (OUT/<shape>/<case>.png and .json, for a person to look at), and checks each dump against the
# layout rules (check_layout.py). Fails naming every case and fault.
# usage: run_layout.sh DAZZLE SHEETS_DIR OUT SHAPE_NAME WxH [SAFE_X,SAFE_Y,SAFE_W,SAFE_H]
set -uo pipefail
dazzle=$1 sheets=$2 out=$3 shape=$4 screen=$5
here=$(cd "$(dirname "$0")" && pwd)
w=${screen%x*} h=${screen#*x}
safe=${6:-0,0,$w,$h}
dir="$out/$shape"
rm -rf "$dir"
mkdir -p "$dir"
export SDL_AUDIODRIVER=dummy
failed=0
trim() { sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' <<<"$1"; }
while IFS='|' read -r name scene panel steps known; do
  [[ $(trim "$name") == \#* ]] && continue
  name=$(trim "$name") scene=$(trim "$scene") panel=$(trim "$panel") known=$(trim "${known:-}")
  [ -z "$name" ] && continue
  file=${name// /_}
  run="$dir/run-$file"
  mkdir -p "$run/data" "$run/pictures"
  {
    echo "until Cover/Start"
    IFS=';' read -ra parts <<<"$steps"
    for s in "${parts[@]}"; do trim "$s"; done
    [ "$scene" != "-" ] && echo "until $scene"
    [ "$panel" != "-" ] && echo "until $panel"
    echo "dump $dir/$file.json"
    echo "screenshot $dir/$file.png"
  } >"$run/case.script"
  if ! XDG_PICTURES_DIR="$run/pictures" "$dazzle" --headless --screen "$screen" --safe-area "$safe" \
      --data-dir "$run/data" --seed 1 --script "$run/case.script" >"$run/log.txt" 2>&1; then
    echo "$shape / $name: the game did not reach the screen:"; tail -5 "$run/log.txt"; failed=1; continue
  fi
  report=$(python3 "$here/check_layout.py" "$dir/$file.json" "$sheets" "$safe" 2>&1)
  status=$?
  # "notch,small: why" applies to those shapes only.
  if [ -n "$known" ] && [[ ,${known%%:*}, == *,$shape,* ]]; then
    # A known fault, in a file being rewritten: reported while it lasts, and the mark must go once it is mended.
    if [ $status = 0 ]; then
      echo "$shape / $name: passes now: remove its known-fault note ($known) from cases.list"; failed=1
    else
      echo "$report" | sed "s|^|$shape / $name: known fault ($known): |"
    fi
  elif [ $status != 0 ]; then
    echo "$report" | sed "s|^|$shape / $name: |"
    failed=1
  fi
  rm -rf "$run"
done <"$here/cases.list"
[ $failed = 0 ] && echo "$shape: every case keeps to the layout rules"
exit $failed
