#!/usr/bin/env bash
# Memory over many scene changes: plays the real game headless (or in a window with --window) from the
# cover to the mode select and then N times to the Looks level select and back, through real taps, and
# samples the process's resident memory as it goes. Prints one line per sample (changes done so far,
# RSS in MB) and a summary: RSS after the first 20 changes, at the end, and the growth between them.
#
# usage: bench/scene_change_rss.sh DAZZLE [CHANGES] [--window] [extra game flags...]
set -euo pipefail
dazzle=$1; shift
changes=${1:-1000}; [ $# -gt 0 ] && shift
mode=(--headless)
if [ "${1:-}" = "--window" ]; then mode=(); shift; fi

run=$(mktemp -d "${TMPDIR:-/tmp}/dazzle-rss.XXXXXX")
trap 'rm -rf "$run"' EXIT
script="$run/changes.script"
{
  echo "until Cover/Start"
  echo "until Age/Card/Cancel"
  echo "tap Age/Card/Cancel"
  echo "until-gone Age"
  echo "until-gone Click Blocker"
  echo "tap Start"
  echo "until Mode Select/Looks"
  echo "until-gone Click Blocker"
  for ((i = 0; i < changes / 2; i++)); do
    echo "tap Mode Select/Looks"
    echo "until LS Looks/Playfield/Back"
    echo "until-gone Click Blocker"
    # The first visit shows the level select's tutorial, once ever.
    if [ "$i" -eq 0 ]; then echo "until Looks Tutorial/Card/Ok"; echo "tap Looks Tutorial/Card/Ok"; echo "until-gone Looks Tutorial"; fi
    echo "tap LS Looks/Playfield/Back"
    echo "until Mode Select/Looks"
    echo "until-gone Click Blocker"
  done
  echo "quit"
} >"$script"

mkdir -p "$run/data"
SDL_AUDIODRIVER=dummy "$dazzle" "${mode[@]}" --data-dir "$run/data" --seed 1 --script "$script" "$@" 2>"$run/log" &
pid=$!

rss_mb() { awk '/^VmRSS/ { printf "%d", $2 / 1024 }' "/proc/$pid/status" 2>/dev/null || true; }
done_changes() { grep -c -E "(LS Looks|Mode Select) loaded in" "$run/log" 2>/dev/null || true; }

at20="" last="" lastChanges=0
while kill -0 "$pid" 2>/dev/null; do
  r=$(rss_mb); c=$(done_changes)
  # The first change is the cover's own move to the mode select; count the ones between the two scenes.
  c=$((c > 0 ? c - 1 : 0))
  if [ -n "$r" ]; then
    echo "changes $c rss_mb $r"
    last=$r lastChanges=$c
    if [ -z "$at20" ] && [ "$c" -ge 20 ]; then at20=$r; fi
  fi
  sleep 1
done
wait "$pid" && status=0 || status=$?
if [ "$status" -ne 0 ]; then
  echo "the game ended with status $status:" >&2
  tail -5 "$run/log" >&2
  exit 1
fi
echo "summary: changes $lastChanges, rss after 20 changes ${at20:-?} MB, at the end ${last:-?} MB" \
  "($(awk -v a="${at20:-0}" -v b="${last:-0}" 'BEGIN { if (a > 0) printf "%+.1f%%", (b - a) * 100 / a; else print "?" }'))"
