#!/usr/bin/env bash
# A new project from commands alone, with no keystroke in a screen (every
# program's keyboard is /dev/null): a two-bay gable frame with a mezzanine drawn in millimetres
# (a polyline roof, the mezzanine beam ending on the middle of a column drawn as one line) and
# its side file (loads by layer, by the places of a member's ends and of joints, per length and
# per projection, the self-weight, combinations and design data) imported without any flag,
# analysed, integrated and reported by the envelope report, exported, designed to ACI 318-19,
# drawn and reported in HTML.
# Usage: gable_mezzanine_test.sh BIN_FOLDER SOURCE_FOLDER
set -euo pipefail
source=$(cd "$2" && pwd)
. "$(dirname "$0")/../../tests/command_script.sh"
run() { "$kaldex" "$@" </dev/null >"$work/out" 2>&1 || fail "kaldex $*: $(cat "$work/out")"; }

run init p
run import "$source/exchange/testdata/gable_mezzanine.dxf" p \
    --model "$source/docs/gable-mezzanine-side.json"
grep -q '^Imported gable_mezzanine.dxf: 10 joints, 10 members, 3 sections, 3 supports, 3 load cases$' out ||
    fail "import: $(cat out)"
grep -q '^Lines split where another line ends on them: 1$' out || fail "no T-junction: $(cat out)"
grep -q '^Self-weight: 10 members in DEAD, 5 vertical ones as joint loads at their ends$' out ||
    fail "self-weight: $(cat out)"

run analyse p
grep -q '^DEAD  analysed' out && grep -q '^LIVE  analysed' out && grep -q '^WIND  analysed' out ||
    fail "analyse: $(cat out)"

# The reactions against the hand totals (kgf). DEAD: the members' weight at 2400 kgf/m3 (columns
# 0.30 x 0.40 over 18 m, 5184; rafters 0.25 x 0.45 over 4 x 4.272 m, 4613.76; the mezzanine beam
# 0.30 x 0.60 over 8 m, 3456) with 500 per length on the rafters (8544) and 1000 on the
# mezzanine (8000): 29797.76. LIVE: 1500 on the mezzanine (12000) and 200 per projection on
# the roof's 16 m (3200): 15200. WIND: 1000 and 500 at the left column, so the supports give
# -1500 in X and nothing in Y.
run export p
awk -F, 'NR > 1 { rx[$1] += $3; ry[$1] += $4 }
    function near(a, b) { return a - b < 0.5 && b - a < 0.5 }
    END {
        if (!near(ry["DEAD"], 29797.76)) { print "DEAD RY " ry["DEAD"]; exit 1 }
        if (!near(ry["LIVE"], 15200)) { print "LIVE RY " ry["LIVE"]; exit 1 }
        if (!near(rx["WIND"], -1500) || !near(ry["WIND"], 0)) { print "WIND " rx["WIND"] " " ry["WIND"]; exit 1 }
        if (!near(rx["DEAD"], 0) || !near(rx["LIVE"], 0)) { print "RX " rx["DEAD"] " " rx["LIVE"]; exit 1 }
    }' p/export/csv/reactions.csv || fail "reactions are not the hand totals"
# The export names each joint by its place in the drawing and each member by its line.
grep -q '^joint,[0-9]*,"0,3000"' p/export/csv/source_ids.csv || fail "no source_ids of the joints"
[ "$(grep -c '^member,' p/export/csv/source_ids.csv)" -eq 10 ] || fail "source_ids of the members"

run envelope p
grep -q '^Load integration: DEAD, LIVE, WIND in EQUIV.DAT$' out || fail "envelope: $(cat out)"
grep -q 'combinations C1, C2, C3' out || fail "envelope: $(cat out)"
grep -q 'MEMBER #:' p/PRINTER.TXT || fail "no envelope report in PRINTER.TXT"

# The design takes the sway or non-sway frame from the second order of stiffness aci.
run analyse p --second-order --stiffness aci
run design p
grep -Eq '^[0-9]+ members OK, [0-9]+ not OK$' out || fail "design: $(cat out)"

run draw p
[ -s p/drawings/moment-DEAD.svg ] || fail "no moment drawing: $(ls p/drawings)"
run report p
for section in aci-design design envelopes case-WIND; do
    grep -q "<h2 id=\"$section\"" p/report.html || fail "the report has no section $section"
done

run export p --format dxf
[ -s p/export/dxf/FRAME.DXF ] || fail "no DXF drawing"
echo "gable with mezzanine: imported, analysed, integrated, designed, drawn and reported"
