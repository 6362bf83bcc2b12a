#!/usr/bin/env bash
# Frames per second of a parametric study: a sweep of 1,000 folders of the example project,
# analysed by GNU parallel on every core, against the same folders analysed one process at a
# time. Usage: sweep-bench.sh BIN_FOLDER [FOLDERS]
set -euo pipefail
bin=$(cd "$1" && pwd)
count=${2:-1000}
kaldex="$bin/kaldex"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$kaldex" example ex >/dev/null
"$kaldex" export ex --format json >/dev/null 2>&1
"$kaldex" sweep ex/export/json/kaldex.json --set "sections/0/h=30:$((30 + count - 1)):1" \
    --out runs >/dev/null
cp -r runs alone
seconds() { date +%s.%N; }
start=$(seconds)
parallel --will-cite "$kaldex" analyse -q ::: runs/*/
middle=$(seconds)
for folder in alone/*/; do "$kaldex" analyse -q "$folder"; done
end=$(seconds)
awk -v n="$count" -v a="$start" -v b="$middle" -v c="$end" -v cores="$(nproc)" 'BEGIN {
    p = b - a; s = c - b
    printf "sweep of %d folders: %.1f frames/s on %d cores (%.2f s), %.1f frames/s one at a time (%.2f s), %.1f x\n",
           n, n / p, cores, p, n / s, s, s / p
}'
