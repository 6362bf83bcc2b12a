/*
 * Prints member blocks in fixed columns and keeps its own count of lines to decide where pages
 * break. member() drives everything: it opens a page if the block would not fit, prints the
 * heading and envelope rows, adds either the design rows or a fault marker, and then advances the
 * count. Values arrive in metric units and are divided by the unit factors just before formatting,
 * except axial forces, which are already in user units. The count relies on each kind of block
 * printing a known number of lines, so adding or removing a row means changing those numbers too.
 */
#include "envelope/envelope_report.h"

#include <utility>

#include "common/numfmt.h"

namespace kaldex::envelope {

namespace {
constexpr int kPageEnd = 62;
constexpr const char* kSteelMarker = " f's<=0";  // compression steel stress not above zero

int station_column(int s) {
    // Columns are 8 wide: station 1 starts at 8, station 5 at 40 and station 9 at 72. Values and
    // the steel marker take 7 characters, leaving one blank between them.
    return 8 + 8 * (s - 1);
}
}  // namespace

std::string envelope_value(float v) {
    // 10000000 has eight digits and would overflow the seven-character field, so the exponent form
    // of equal width takes over.
    return hash_format(v >= 10000000 ? "#.#^^^^" : "#######", v);
}

EnvelopeReport::EnvelopeReport(Printer& printer, std::string project, std::string date,
                               const UnitFactors& f, bool design_mode)
    : p_(printer),
      project_(std::move(project)),
      date_(std::move(date)),
      f_(f),
      design_mode_(design_mode) {}

void EnvelopeReport::page_header() {
    p_.form_feed();
    p_.rule('*', 62, 10);
    p_.at(10, "|");
    p_.at(71, "|");
    p_.newline();
    p_.rule('*', 62, 10);
    p_.newline();
    p_.line_at(10, project_);
    p_.line_at(10, date_);
    p_.newline(2);
    p_.rule('=', 78);
    lines_ = 8;
}

void EnvelopeReport::station_row(const char* label,
                                 const std::array<float, kDesignStations>& values) {
    p_.at(1, label);
    for (int s = 1; s <= kDesignStations; ++s)
        p_.at(station_column(s), envelope_value(values[s - 1]));
    p_.newline();
}

// Reads the block through block_, so it may run only while member() has that pointer set and the
// block holds a design.
void EnvelopeReport::steel_row(const char* label, bool top) {
    p_.at(1, label);
    for (int s = 1; s <= kDesignStations; ++s) {
        const SteelArea& a =
            top ? (*block_->design)[s - 1].steel.top : (*block_->design)[s - 1].steel.bottom;
        p_.at(station_column(s), a.known ? hash_format("####.##", a.area / f_.area) : kSteelMarker);
    }
    p_.newline();
}

void EnvelopeReport::design_rows(const MemberBlock& block) {
    const auto& design = *block.design;
    p_.newline();
    steel_row("As-", true);
    steel_row("As+", false);
    p_.at(1, "Asm");
    // The minimum steel is printed once, taken from station 5 at midspan and placed in that
    // station's column.
    p_.line_at(40, hash_format("####.##", design[4].steel.minimum / f_.area));
    p_.at(2, "X");
    for (int s = 1; s <= kDesignStations; ++s) {
        p_.at(station_column(s),
              hash_format("####.##", distance_from_nearer_end(s, block.length) / f_.length));
    }
    p_.newline();
    p_.newline();
    p_.at(1, "vu");
    for (int s = 1; s <= kDesignStations; ++s) {
        p_.at(station_column(s), hash_format("####.##", design[s - 1].steel.stress / f_.stress));
    }
    p_.newline();
    for (int bar : {3, 4}) {
        p_.at(1, bar == 3 ? "BAR. # 3" : "BAR. # 4");
        for (int s = 1; s <= kDesignStations; ++s) {
            const StirrupTexts& t = design[s - 1].stirrups;
            // Starts two columns right of the other rows because the bar label fills columns 1 to
            // 8.
            p_.at(10 + 8 * (s - 1), bar == 3 ? t.bar3 : t.bar4);
        }
        p_.newline();
    }
}

void EnvelopeReport::member(const MemberBlock& block) {
    // The page-fit test reserves a full design block for every rectangular member in design
    // mode, whether or not its section can be designed.
    const int room = design_mode_ && block.rectangular ? 18 : 9;
    // A page starts at 8 and a full design block adds 18, so three fit exactly (26, 44, 62) and
    // the fourth opens a new page. Nine-line blocks fit six times.
    if (lines_ >= kPageEnd || lines_ + room > kPageEnd) page_header();
    // Borrowed for the helper rows during this call only, and cleared before returning, since the
    // caller's block may be a temporary.
    block_ = &block;

    p_.at(10, "MEMBER #:" + hash_format("###", block.member));
    p_.at(31, "SECTION :");
    if (block.rectangular) {
        p_.text(hash_format("###", block.b / f_.section) + "  x " +
                hash_format("###", block.h / f_.section));
    } else {
        p_.text("NOT  RECTANGULAR");
    }
    p_.at(57, "LENGTH :" + hash_format("###.##", block.length / f_.length));
    p_.newline(2);
    p_.at(9, "End" + hash_format("###", block.joint_j));
    // The seven inner sections are stations 2 to 8; the two member ends are stations 1 and 9.
    for (int i = 1; i <= 7; ++i) p_.at(18 + 8 * (i - 1), "Sec." + std::to_string(i));
    p_.line_at(73, "End" + hash_format("###", block.joint_k));
    p_.at(9, "======");
    for (int i = 1; i <= 7; ++i) p_.at(18 + 8 * (i - 1), "=====");
    p_.line_at(73, "======");

    int printed;
    if (block.no_combination) {
        p_.line_at(10, "*** NO VALID LOAD COMBINATION ***");
        printed = 5;
    } else {
        const Envelope& e = block.envelope;
        p_.at(1, "Fu");
        // Axial forces are not divided by the force factor, as case_forces() leaves them in user
        // units.
        p_.at(9, "Max  " + hash_format("#########", e.axial_j_max) + "   Min " +
                     hash_format("#########", e.axial_j_min));
        p_.line_at(50, "Min " + hash_format("#########", e.axial_k_min) + "   Max " +
                           hash_format("#########", e.axial_k_max));
        std::array<float, kDesignStations> neg, pos, shear;
        for (int s = 0; s < kDesignStations; ++s) {
            // Negative moments are printed as positive magnitudes, with the row label carrying the
            // sign.
            neg[s] = -e.negative[s] / (f_.force * f_.length);
            pos[s] = e.positive[s] / (f_.force * f_.length);
            shear[s] = e.shear[s] / f_.force;
        }
        station_row("Mu-", neg);
        station_row("Mu+", pos);
        station_row("Vu", shear);
        printed = 8;
        if (block.design_fault) {
            p_.newline();
            p_.line_at(10, "*** NO DESIGN : " + *block.design_fault + " ***");
            printed = 10;
        } else if (block.design) {
            design_rows(block);
            // The eight lines so far plus the nine from design_rows(), blank lines included; with
            // the separator this equals the 18 reserved above.
            printed = 17;
        }
    }
    block_ = nullptr;
    // Every block counts one line more than it prints: the separator, printed only while the
    // page has room for it.
    lines_ += printed + 1;
    if (lines_ < 61) p_.rule('=', 78);
}

}  // namespace kaldex::envelope
