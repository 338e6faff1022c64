#!/usr/bin/env bash
# Runs every benchmark program of a build and ends with one table of every path against its baseline:
# path, goal, baseline, ours, ratio, and whether the goal holds. Each program's own output comes first.
# The rows come from bench::Comparison (bench/Comparison.h) through the file named by DAZZLE_BENCH_TABLE.
#
# usage: bench/run_all.sh BENCH_DIR [benchmark flags...]     e.g. bench/run_all.sh build-bench/bench --benchmark_min_time=0.2
# Exits 1 when a program fails; a goal that does not hold is reported in the table, not as a failure.
set -euo pipefail
dir=$1; shift
table=$(mktemp "${TMPDIR:-/tmp}/dazzle-bench-table.XXXXXX")
trap 'rm -f "$table"' EXIT
status=0
shopt -s nullglob
programs=("$dir"/*_bench)
if [ ${#programs[@]} -eq 0 ]; then
  echo "run_all.sh: no *_bench programs in $dir" >&2
  exit 1
fi
for b in "${programs[@]}"; do
  echo "== $b"
  DAZZLE_BENCH_TABLE="$table" "$b" "$@" || { echo "run_all.sh: $b failed" >&2; status=1; }
done

echo
echo "== every path against its baseline (ratio = ours / baseline, medians of alternating runs)"
# The last row of each path wins (a benchmark may run more than once while it settles its iterations);
# paths keep the order in which they first appeared.
awk -F'\t' '
  { if (!($1 in row)) order[++n] = $1; row[$1] = $0 }
  END {
    split("path\tgoal\tbaseline\tours\tratio\tholds", head, "\t")
    for (c = 1; c <= 6; c++) width[c] = length(head[c])
    for (i = 1; i <= n; i++) {
      split(row[order[i]], f, "\t")
      for (c = 1; c <= 6; c++) if (length(f[c]) > width[c]) width[c] = length(f[c])
    }
    line = ""
    for (c = 1; c <= 6; c++) line = line sprintf("%-" width[c] "s  ", head[c])
    print line
    line = ""
    for (c = 1; c <= 6; c++) { dash = sprintf("%" width[c] "s", ""); gsub(/ /, "-", dash); line = line dash "  " }
    print line
    for (i = 1; i <= n; i++) {
      split(row[order[i]], f, "\t")
      line = ""
      for (c = 1; c <= 6; c++) line = line sprintf("%-" width[c] "s  ", f[c])
      print line
    }
  }' "$table"
exit $status
