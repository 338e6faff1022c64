#!/usr/bin/env bash
# Plays one scenario script headless with a fresh data folder, as a new player would start.
# usage: run_scenario.sh DAZZLE SCRIPT RUN_DIR
set -euo pipefail
dazzle=$1 script=$2 run=$3
rm -rf "$run"
mkdir -p "$run/data" "$run/pictures"
cd "$run"
export SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR="$run/pictures"
exec "$dazzle" --headless --screen 1080x1920 --data-dir "$run/data" --seed 1 --script "$script"
