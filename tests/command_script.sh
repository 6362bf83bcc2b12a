# Sourced by the tests that drive the kaldex command from a shell script, with the folder of the
# built programs as $1: sets `bin` and `kaldex`, works in a new scratch folder `work` that is
# removed at the end, and gives `fail MESSAGE`, which ends the test with status 1.
bin=$(cd "$1" && pwd)
kaldex="$bin/kaldex"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
