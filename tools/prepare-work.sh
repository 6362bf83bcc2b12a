#!/usr/bin/env bash
# Creates work/ on first run: the delivered KALDEX.INF and the example project on drive B.
set -euo pipefail
bin=${1:-build/bin}
if [ ! -x "$bin/kaldex_setup" ]; then
    echo "kaldex_setup is not built; run 'make build' first" >&2
    exit 1
fi
"$bin/kaldex_setup" work
