// The results of the analysis: units and sign conventions, the frame, per analysed case its
// pictures and tables (displacements, end-actions, reactions, equilibrium), the cases without
// results, and the envelopes of the combinations with each member's extremes.
#include <cstdio>
#include <string>

#include "common/load_cases.h"
#include "drawings/pictures.h"
#include "drawings/report_sections.h"
#include "drawings/svg_writer.h"

namespace kaldex::drawings {

// The result is also the stem of further anchors, such as "case-DEAD-reactions" and
// "case-DEAD-figure-1", so changing its form changes those too. The index is used unchecked and
// must be a valid case.
std::string case_id(int case_index) {
    return std::string("case-") + kCaseCodes[case_index];
}

namespace {

// Text and data-value are both made from the same stored value through the project's units, so a
// reader of either gets the same quantity.
Cell value_cell(const DrawingUnits& u, Quantity q, double v) {
    return {u.number(q, v), u.shown(q, v)};
}

// Two significant digits: 0.000123 becomes "1.2e-04". The 32 characters are ample for a double in
// this form.
std::string relative_text(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1e", v);
    return b;
}

// A residual, shown to six significant digits: it is small beside the loads, and a fixed
// number of decimals would show it as zero.
Cell residual_cell(const DrawingUnits& u, Quantity q, double v) {
    return {data_number(u.shown(q, v)), u.shown(q, v)};
}

// Writes the four tables of one case in turn: displacements, end-actions, reactions and
// equilibrium. The page turns the rows into text at once, so one list is cleared and used again.
// The anchors start with the case id, which keeps them distinct between cases.
void case_tables(ReportPage& page, const ReportContent& c, const CaseSection& cs) {
    const Geometry& g = c.project->geometry;
    const DrawingUnits& u = c.units;
    const ResultsFile& r = cs.results->results;
    const std::string id = case_id(cs.results->case_index);
    Rows rows;
    // Joint numbers start at 1 and the stored rows at 0. The loop ends at the shorter of the frame
    // and the results, so a short result list gives fewer rows instead of a read past its end.
    for (int j = 1; j <= g.nj() && static_cast<std::size_t>(j) <= r.joints.size(); ++j) {
        const SixValues& d = r.joints[static_cast<std::size_t>(j - 1)];
        // Displacements and rotations are small numbers, so they are given six decimals here in
        // place of the usual rounding of their quantity.
        auto fine = [&](Quantity q, double v) {
            return Cell{rounded_text(u.shown(q, v), 6), u.shown(q, v)};
        };
        rows.push_back({std::to_string(j), fine(Quantity::displacement, d[0]),
                        fine(Quantity::displacement, d[1]), fine(Quantity::rotation, d[2])});
    }
    page.part(id + "-displacements", "Joint displacements");
    page.table({"Joint", "X " + in_unit(u, Quantity::displacement),
                "Y " + in_unit(u, Quantity::displacement), "Rotation [rad]"},
               rows, "displacements");

    rows.clear();
    for (int m = 1; m <= g.nm() && static_cast<std::size_t>(m) <= r.members.size(); ++m) {
        // Entries 0 to 2 are the axial force, shear and moment acting at end J, entries 3 to 5
        // those at end K. Opposite signs at the two ends turn them into internal forces: a member
        // pulled with 10 has a[0] = -10 and a[3] = 10, and both rows show N = 10. In the same way,
        // an unloaded member with a[1] = 5 and a[4] = -5 shows V = 5 twice.
        const SixValues& a = r.members[static_cast<std::size_t>(m - 1)];
        const Member& mb = g.member(m);
        // Internal forces at the two ends, as the printed results report gives them.
        rows.push_back({std::to_string(m), "J " + std::to_string(mb.jj),
                        value_cell(u, Quantity::force, -a[0]), value_cell(u, Quantity::force, a[1]),
                        value_cell(u, Quantity::moment, -a[2])});
        // The member number is left blank because this row continues the one for end J. That makes
        // two leading text columns, which the table call below must state to have the numbers
        // aligned.
        rows.push_back({"", "K " + std::to_string(mb.jk), value_cell(u, Quantity::force, a[3]),
                        value_cell(u, Quantity::force, -a[4]),
                        value_cell(u, Quantity::moment, a[5])});
    }
    page.part(id + "-end-actions", "Member end-actions");
    page.table({"Member", "End, joint", "N " + in_unit(u, Quantity::force),
                "V " + in_unit(u, Quantity::force), "M " + in_unit(u, Quantity::moment)},
               rows, "end-actions", 2);

    rows.clear();
    for (const Restraint& rs : g.restraints) {
        // Skips a restraint without a stored reaction. Unlike the reactions picture, the table
        // does not look at the restraint codes or leave out zeros: a listed joint shows its three
        // components.
        if (rs.joint < 1 || static_cast<std::size_t>(rs.joint) > r.reactions.size()) continue;
        const SixValues& q = r.reactions[static_cast<std::size_t>(rs.joint - 1)];
        rows.push_back({std::to_string(rs.joint), value_cell(u, Quantity::force, q[0]),
                        value_cell(u, Quantity::force, q[1]),
                        value_cell(u, Quantity::moment, q[2])});
    }
    page.part(id + "-reactions", "Support reactions");
    page.table({"Joint", "X " + in_unit(u, Quantity::force), "Y " + in_unit(u, Quantity::force),
                "M " + in_unit(u, Quantity::moment)},
               rows, "reactions");

    // The sums were worked out before the page is written; here they are only converted and shown.
    // Residuals carry units, the relative values are plain ratios, so the latter bypass the unit
    // conversion.
    const post::EquilibriumCheck& e = cs.equilibrium;
    auto rel = [](double v) { return Cell{relative_text(v), v}; };
    page.part(id + "-equilibrium", "Equilibrium check");
    page.table(
        {"Sum of", "Residual", "Relative"},
        {{"Forces in X " + in_unit(u, Quantity::force),
          residual_cell(u, Quantity::force, e.residual_x), rel(e.relative_x)},
         {"Forces in Y " + in_unit(u, Quantity::force),
          residual_cell(u, Quantity::force, e.residual_y), rel(e.relative_y)},
         {"Moments about the origin " + in_unit(u, Quantity::moment),
          residual_cell(u, Quantity::moment, e.residual_m), rel(e.relative_m)},
         {"Largest at a joint: force (joint " + std::to_string(e.force_joint) + ") " +
              in_unit(u, Quantity::force),
          residual_cell(u, Quantity::force, e.joint_force_residual), rel(e.joint_force_relative)},
         {"Largest at a joint: moment (joint " + std::to_string(e.moment_joint) + ") " +
              in_unit(u, Quantity::moment),
          residual_cell(u, Quantity::moment, e.joint_moment_residual),
          rel(e.joint_moment_relative)}},
        "equilibrium");
    // The verdict comes from the check itself and is not derived again from the rounded figures in
    // the table. Both messages quote the tolerance constant, so their text follows if it changes.
    if (e.flagged) {
        page.note("flag", "The loads and reactions of this case do not balance within " +
                              relative_text(post::kEquilibriumTolerance) +
                              ": check the analysis files.");
    } else {
        page.para("Loads and reactions balance within " +
                  relative_text(post::kEquilibriumTolerance) + ".");
    }
}

}  // namespace

// This wording describes what other code does: the signs applied in the end-action table, the axes
// of the reactions, the six decimals of the displacement table. A change to one of those needs a
// matching change here.
void conventions_section(ReportPage& page, const ReportContent& c) {
    const DrawingUnits& u = c.units;
    page.section("conventions", "Units and sign conventions", true);
    page.list(
        {"Lengths in " + u.length() + ", forces in " + u.force() + ", moments in " + u.moment() +
             ", distributed loads in " + u.intensity() + ", displacements in " + u.displacement() +
             ", rotations in radians.",
         "Global axes: X to the right, Y upward, rotations and moments counter-clockwise "
         "positive. Displacements and support reactions are given in these axes; a reaction is "
         "the force or moment the support exerts on the frame.",
         "Member axes: x from end J to end K, y turned 90° counter-clockwise from x.",
         "Internal forces along a member: N positive in tension; V and M as in the printed "
         "results report (V the member-y force at end J and its continuation along the member, "
         "M positive when the side to the right of J→K is in tension, sagging for a beam "
         "entered left to right).",
         "Moment diagrams are drawn on the tension side, of columns as of beams, and labelled "
         "with the magnitude; shear diagrams carry their sign and axial diagrams T or C, drawn on "
         "the member's +y side when positive. Every label stands by its own member. Each picture "
         "states its scale.",
         "The largest displacement of a case is the largest resultant displacement along the "
         "members (at their stations), not only at the joints.",
         "Values are rounded as in the printed reports: whole force units in the project's "
         "units; displacements to three decimals on the pictures and six in the tables."});
}

void frame_section(ReportPage& page, const ReportContent& c) {
    page.section("frame-section", "The frame", true);
    page.figure(c.frame, "frame");
}

void cases_section(ReportPage& page, const ReportContent& c) {
    // With no analysed case, the loop below adds nothing, and this section tells the reader why.
    // The list of absent cases still follows, with its reasons.
    if (c.cases.empty()) {
        page.section("results", "Results");
        page.note("flag", "No load case has been analysed: the report holds the model only.");
    }
    for (const CaseSection& cs : c.cases) {
        const int ci = cs.results->case_index;
        const std::string id = case_id(ci);
        page.section(id, case_caption(ci), true);
        // Pictures come before the tables of their case. Their anchors count from 1 within the
        // case, so they depend on the order of the figures.
        for (std::size_t i = 0; i < cs.figures.size(); ++i) {
            page.figure(cs.figures[i], id + "-figure-" + std::to_string(i + 1));
        }
        case_tables(page, c, cs);
    }
    if (!c.project->absent.empty()) {
        page.section("absent", "Cases without results");
        std::vector<std::string> items;
        for (const CaseAbsence& a : c.project->absent) {
            items.push_back(case_caption(a.case_index) + ": " + a.reason);
        }
        page.list(items);
    }
}

void envelopes_section(ReportPage& page, const ReportContent& c) {
    page.section("envelopes", "Envelopes of the combinations", true);
    // Returns before the figures and the table, so the section keeps its heading and one sentence
    // and no empty table appears.
    if (c.combinations.empty()) {
        page.para("No combination of ENVELOPE.INF uses only analysed cases.");
        return;
    }
    for (std::size_t i = 0; i < c.envelope_figures.size(); ++i) {
        page.figure(c.envelope_figures[i], "envelope-" + std::to_string(i + 1));
    }
    // Extremes per member.
    Rows rows;
    const DrawingUnits& u = c.units;
    for (std::size_t m = 0; m < c.envelopes.size(); ++m) {
        const auto& st = c.envelopes[m].stations;
        // A member without stations gets no row, and st[0] below needs at least one station. The
        // number shown comes from the position in the list, so if member 2 is empty the rows read
        // 1 and 3.
        if (st.empty()) continue;
        // In order: largest M, smallest M, largest V, smallest V. Starting from the first station
        // and not from zero matters when a maximum is negative: of -12 and -7 it gives -7. The
        // comparisons are strict, so of 40, 55 and 55 the second station is kept, the first to
        // reach the extreme.
        const post::EnvelopeStation* best[4] = {&st[0], &st[0], &st[0], &st[0]};
        for (const post::EnvelopeStation& e : st) {
            if (e.max[post::kM].value > best[0]->max[post::kM].value) best[0] = &e;
            if (e.min[post::kM].value < best[1]->min[post::kM].value) best[1] = &e;
            if (e.max[post::kV].value > best[2]->max[post::kV].value) best[2] = &e;
            if (e.min[post::kV].value < best[3]->min[post::kV].value) best[3] = &e;
        }
        // Puts the governing combination and the distance x in the text after the value, in the
        // form "(C3, x ...)". The data-value holds the extreme alone, so it can be read as a plain
        // number.
        auto cell = [&](Quantity q, const post::Governing& g, const post::EnvelopeStation* e) {
            return Cell{u.number(q, g.value) + " (C" + std::to_string(g.combination) + ", x " +
                            u.number(Quantity::length, e->station.x) + ")",
                        u.shown(q, g.value)};
        };
        // The maximum is taken from the max curve and the minimum from the min curve of the
        // station that was picked, in the order of the headings below.
        rows.push_back({std::to_string(m + 1),
                        cell(Quantity::moment, best[0]->max[post::kM], best[0]),
                        cell(Quantity::moment, best[1]->min[post::kM], best[1]),
                        cell(Quantity::force, best[2]->max[post::kV], best[2]),
                        cell(Quantity::force, best[3]->min[post::kV], best[3])});
    }
    page.part("envelope-table", "Envelope extremes per member");
    page.table(
        {"Member", "M max " + in_unit(u, Quantity::moment), "M min " + in_unit(u, Quantity::moment),
         "V max " + in_unit(u, Quantity::force), "V min " + in_unit(u, Quantity::force)},
        rows, "envelope-extremes");
}

}  // namespace kaldex::drawings
