#!/usr/bin/env bash
# Plays the game headless with the seeded random player on a fresh data folder, as a new player would
# start, and passes when every invariant held and the back key quit the game at the end. The run folder
# keeps the log (log.txt), the data folder and, on a failure, the screenshot.
# usage: run_monkey.sh DAZZLE SECONDS SEED RUN_DIR [extra game flags...]
set -euo pipefail
dazzle=$1 seconds=$2 seed=$3 run=$4; shift 4
rm -rf "$run"
mkdir -p "$run/data" "$run/pictures"
cd "$run"
export SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR="$run/pictures"
status=0
"$dazzle" --headless --screen 1080x1920 --data-dir "$run/data" --seed "$seed" --monkey "$seconds" "$@" >log.txt 2>&1 || status=$?
grep -E "^.*monkey: " log.txt | tail -3
if [ $status -ne 0 ]; then
  echo "monkey seed $seed failed (exit $status); the end of its log ($run/log.txt):"
  tail -70 log.txt
fi
exit $status
