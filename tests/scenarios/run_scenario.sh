#!/usr/bin/env bash
# Plays one scenario script headless with a fresh data folder, as a new player would start. When a
# NAME.check file sits beside NAME.script, it runs afterwards in the run folder (the data folder is
# data/, the game's output is log.txt) to check what the files show; a NAME.setup runs first there, to
# prepare the data folder. A NAME.flags file beside it holds more command-line flags for the game, one a
# line (`--scene`, then `Styling Test`), for scripts that play one scene on its own.
# usage: run_scenario.sh DAZZLE SCRIPT RUN_DIR
set -euo pipefail
dazzle=$1 script=$2 run=$3
rm -rf "$run"
mkdir -p "$run/data" "$run/pictures"
cd "$run"
export SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR="$run/pictures"
setup="${script%.script}.setup"
if [ -f "$setup" ]; then bash "$setup"; fi
flags=()
flagfile="${script%.script}.flags"
if [ -f "$flagfile" ]; then mapfile -t flags < "$flagfile"; fi
"$dazzle" --headless --screen 1080x1920 --data-dir "$run/data" --seed 1 "${flags[@]}" --script "$script" 2>&1 | tee log.txt
check="${script%.script}.check"
if [ -f "$check" ]; then bash "$check"; fi
