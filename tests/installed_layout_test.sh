#!/usr/bin/env bash
# The suite as a user installs it: `cmake --install` into a prefix, the prefix moved elsewhere,
# then the kaldex command used in empty folders. The analysis chain run through the installed
# programs must leave the same files as the chain run in the build tree.
#   tests/installed_layout_test.sh BUILD_DIR [WORK_DIR]
set -uo pipefail
build=$(cd "${1:?usage: installed_layout_test.sh BUILD_DIR [WORK_DIR]}" && pwd)
work=${2:-}
if [ -z "$work" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect_status() { # expected actual what
    [ "$1" = "$2" ] || fail "$3: exit status $2, expected $1"
}

cmake --install "$build" --prefix "$work/first" >"$work/install.log" || {
    cat "$work/install.log"
    exit 1
}
# An installed tree keeps working wherever its prefix is moved.
mv "$work/first" "$work/prefix"
prefix=$work/prefix
kaldex=$prefix/bin/kaldex

# The layout: only kaldex on PATH; the programs, the menus and the setup program beside each
# other; the documents and the manual page.
[ "$(ls "$prefix/bin")" = kaldex ] || fail "bin holds more than kaldex: $(ls "$prefix/bin" | xargs)"
# The programs are those kaldex knows (it names them when asked for an unknown one).
programs=$("$kaldex" run NOSUCH 2>&1 | sed -n 's/.*the programs are: //p')
case " $programs " in *" MENU "*" KALDEXMX "*) ;; *) fail "kaldex does not name the programs: $programs" ;; esac
for program in $programs kaldex_setup; do
    [ -x "$prefix/libexec/kaldex/$program" ] || fail "libexec/kaldex/$program missing"
done
for doc in README.md LICENSE ARCHITECTURE.md EXPORT.md model.schema.json kaldex-export.schema.json \
    gable-frame.json gable-mezzanine-side.json gable_mezzanine.dxf; do
    [ -s "$prefix/share/doc/kaldex/$doc" ] || fail "share/doc/kaldex/$doc missing"
done
[ -s "$prefix/share/man/man1/kaldex.1" ] || fail "share/man/man1/kaldex.1 missing"
# The manual page sends the reader to the installed documents, not to a source tree.
for doc in EXPORT.md model.schema.json kaldex-export.schema.json; do
    grep -q "share/doc/kaldex/$doc" "$prefix/share/man/man1/kaldex.1" || fail "kaldex.1 does not name $doc"
done
"$kaldex" --version | grep -q '^kaldex ' || fail "kaldex --version"

# The example project analysed by the installed chain (KALDEXMX to KALDEX08, then MENU, which
# the 0 ends), and the same in the build tree.
mkdir "$work/installed" "$work/built"
(cd "$work/installed" && "$kaldex" example >/dev/null) || fail "kaldex example"
(cd "$work/installed" && printf '0\r' | "$kaldex" run KALDEXMX >"$work/installed.screen" 2>&1)
expect_status 0 $? "kaldex run KALDEXMX"
"$build/bin/kaldex_setup" "$work/built" >/dev/null || fail "kaldex_setup in the build tree"
(cd "$work/built" && printf '0\r' | "$build/bin/KALDEXMX" >"$work/built.screen" 2>&1)
expect_status 0 $? "KALDEXMX in the build tree"
[ -s "$work/installed/B/DEADSOLU.DAT" ] || fail "the installed chain computed no results"
# KALDEX.LCK names the last holder's process, which differs between the two runs.
diff -r -x KALDEX.LCK "$work/built" "$work/installed" >"$work/results.diff" ||
    fail "the installed chain's files differ from the build tree's: $(head -5 "$work/results.diff")"

# init writes the delivered configuration once; a second time it refuses, in one line.
mkdir "$work/init"
(cd "$work/init" && "$kaldex" init >/dev/null) || fail "kaldex init"
cmp -s "$work/init/KALDEX.INF" "$work/built/KALDEX.INF" || fail "kaldex init: not the delivered KALDEX.INF"
printf 'changed' >"$work/init/KALDEX.INF"
(cd "$work/init" && "$kaldex" init 2>"$work/init.err")
expect_status 1 $? "kaldex init over an existing KALDEX.INF"
[ "$(wc -l <"$work/init.err")" = 1 ] || fail "kaldex init refusal: not one line: $(cat "$work/init.err")"
[ "$(cat "$work/init/KALDEX.INF")" = changed ] || fail "kaldex init overwrote KALDEX.INF"

# An unknown program is a usage error naming the known ones.
"$kaldex" run NOSUCH 2>"$work/run.err"
expect_status 2 $? "kaldex run NOSUCH"
grep -q 'KALDEXMX' "$work/run.err" || fail "kaldex run NOSUCH does not list the programs"

# kaldex in a folder without configuration, answered N (and at end of input): nothing changes.
for answer in 'N\n' ''; do
    mkdir "$work/declined"
    (cd "$work/declined" && printf "$answer" | "$kaldex" >/dev/null 2>&1)
    expect_status 1 $? "kaldex answered '$answer'"
    [ -z "$(ls -A "$work/declined")" ] || fail "kaldex answered '$answer' changed the folder"
    rmdir "$work/declined"
done

if [ "$failures" -gt 0 ]; then
    echo "installed layout: $failures failure(s)"
    exit 1
fi
echo "installed layout: as expected"
