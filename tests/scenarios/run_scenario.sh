#!/usr/bin/env bash
# Plays one scenario script headless with a fresh data folder, as a new player would start. When a
# NAME.check file sits beside NAME.script, it runs afterwards in the run folder (the data folder is
# data/, the game's output is log.txt) to check what the files show; a NAME.setup runs first there, to
# prepare the data folder.
# usage: run_scenario.sh DAZZLE SCRIPT RUN_DIR
set -euo pipefail
dazzle=$1 script=$2 run=$3
rm -rf "$run"
mkdir -p "$run/data" "$run/pictures"
cd "$run"
export SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR="$run/pictures"
setup="${script%.script}.setup"
if [ -f "$setup" ]; then bash "$setup"; fi
"$dazzle" --headless --screen 1080x1920 --data-dir "$run/data" --seed 1 --script "$script" 2>&1 | tee log.txt
check="${script%.script}.check"
if [ -f "$check" ]; then bash "$check"; fi
