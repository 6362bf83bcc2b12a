#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted with the committed .clang-format. The style was
# written for clang-format 14; another version formats some constructs differently, so only 14
# is used.
set -euo pipefail
cd "$(dirname "$0")/.."
format=""
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1 &&
        "$candidate" --version | grep -q 'version 14\.'; then
        format=$candidate
        break
    fi
done
if [ -z "$format" ]; then
    echo "check-format: clang-format 14 is not installed (tools/ensure-deps.sh installs it)" >&2
    exit 1
fi
git ls-files -z '*.cpp' '*.h' '*.hpp' '*.cc' | xargs -0 -r "$format" --dry-run --Werror
echo "check-format: every tracked C++ file is formatted"
