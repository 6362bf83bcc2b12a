#!/usr/bin/env bash
# A parametric study end to end: kaldex sweep makes 50 folders from the example's model, GNU
# parallel analyses them side by side, and every folder's results are those of the same folder
# analysed alone; kaldex collect gathers one row per folder; the Slurm script is valid bash.
# Usage: sweep_parallel_test.sh BIN_FOLDER
set -euo pipefail
. "$(dirname "$0")/../../tests/command_script.sh"

"$kaldex" example ex >/dev/null
"$kaldex" export ex --format json >/dev/null 2>&1
cp ex/export/json/kaldex.json model.json

"$kaldex" sweep model.json --set sections/0/h=30:54:1 --set sections/1/b=20,25 --out runs \
    --slurm >sweep.out
grep -q '^50 folders written in runs' sweep.out || fail "sweep said: $(cat sweep.out)"
[ "$(wc -l <runs/sweep.csv)" -eq 51 ] || fail "sweep.csv has $(wc -l <runs/sweep.csv) lines"
bash -n runs/sweep.slurm || fail "sweep.slurm is not valid bash"
grep -q -- '--array=0-49' runs/sweep.slurm || fail "sweep.slurm has no array of 50 tasks"

# The same folders, to be analysed one at a time.
cp -r runs alone
parallel --will-cite --halt now,fail=1 "$kaldex" analyse -q ::: runs/*/
for folder in alone/*/; do "$kaldex" analyse -q "$folder"; done

compared=0
for folder in runs/*/; do
    name=$(basename "$folder")
    for f in "$folder"B/*SOLU.DAT "$folder"B/*EMPO.DAT; do
        cmp -s "$f" "alone/$name/B/$(basename "$f")" || fail "$f differs from a run alone"
        compared=$((compared + 1))
    done
done
[ "$compared" -eq 600 ] || fail "compared $compared result files, not 600"

# A swept value shows in the results: a deeper first section, a stiffer frame.
"$kaldex" collect runs --out summary.csv --what max-moment,max-drift,period >/dev/null
[ "$(wc -l <summary.csv)" -eq 51 ] || fail "summary.csv has $(wc -l <summary.csv) lines"
first=$(sed -n 2p summary.csv | cut -d, -f8)
last=$(sed -n 51p summary.csv | cut -d, -f8)
awk -v a="$first" -v b="$last" 'BEGIN { exit !(a > b) }' ||
    fail "drift $first at h = 30 is not larger than $last at h = 54"
sed -n 2p summary.csv | grep -q ',analysed,' || fail "first row: $(sed -n 2p summary.csv)"
sed -n 2p summary.csv | grep -q ',not computed' || fail "period not said missing"

# A folder changed after its analysis: its row says the results are gone, not old numbers.
"$kaldex" import model.json runs/0001 --force >/dev/null
"$kaldex" collect runs --out summary.csv >/dev/null
sed -n 2p summary.csv | grep -q ',not analysed,' || fail "re-imported row: $(sed -n 2p summary.csv)"

# Refusals before any folder is made.
set +e
"$kaldex" sweep model.json --set sections/9/h=1,2 --out bad 2>err.txt
status=$?
set -e
[ "$status" -eq 2 ] || fail "a place the model lacks exits $status"
grep -q 'the model has no sections/9' err.txt || fail "message: $(cat err.txt)"
[ ! -e bad ] || fail "a refused sweep made its folder"
# An import stopped by a signal stops the sweep and says so, with the folders made so far listed.
mkdir fakebin
cp "$kaldex" fakebin/kaldex
printf '#!/bin/sh\nkill -9 $$\n' >fakebin/KALDEXMI
chmod +x fakebin/KALDEXMI
set +e
fakebin/kaldex sweep model.json --set sections/0/h=30,40 --out stopped 2>err.txt
status=$?
set -e
[ "$status" -eq 137 ] || fail "a killed import exits $status"
grep -q 'KALDEXMI was stopped by SIGKILL' err.txt || fail "message: $(cat err.txt)"
[ "$(wc -l <stopped/sweep.csv)" -eq 1 ] || fail "stopped/sweep.csv: $(cat stopped/sweep.csv)"
echo "1 passed, 0 failed"
