#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on a copy of its seed corpus; fails on any finding.
set -uo pipefail
dir=${1:-build-fuzz}
seconds=${2:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
pids=()
names=()
for exe in "$dir"/fuzz_*; do
    [ -x "$exe" ] || continue
    name=$(basename "$exe")
    short=${name#fuzz_}
    mkdir -p "$work/$short"
    [ -d "fuzz/corpus/$short" ] && cp -r "fuzz/corpus/$short/." "$work/$short/"
    (cd "$work" && TMPDIR="$work" "$OLDPWD/$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        "$work/$short" >"$work/$short.log" 2>&1) &
    pids+=($!)
    names+=("$short")
done
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz ${names[$i]}: clean ($(grep -o 'cov: [0-9]*' "$work/${names[$i]}.log" | tail -1))"
    else
        echo "fuzz ${names[$i]}: FINDING"
        tail -n 40 "$work/${names[$i]}.log"
        status=1
    fi
done
exit $status
