// The model as entered: the project's data, its joints, members and section types, the loads of
// each case as the load files hold them, and the combinations of ENVELOPE.INF.
#include <cmath>
#include <string>

#include "common/load_cases.h"
#include "drawings/pictures.h"
#include "drawings/report_sections.h"
#include "drawings/svg_writer.h"

namespace kaldex::drawings {

namespace {

// Section sizes are entered in cm (in); the units module takes them in the frame's length unit.
double section_in_length(const DrawingUnits& u, double cm_or_in) {
    // An entry of 30 becomes 0.30 in metric units, and an entry of 12 becomes 1.0 otherwise.
    // Convert before multiplying sizes together, because areas and inertias are handed to the
    // units code in the frame's length unit.
    return cm_or_in * (u.metric() ? 0.01 : 1.0 / 12);
}

// Text and number both come from the same quantity and value, so the cell's sortable figure is in
// the unit that its text shows.
Cell value_cell(const DrawingUnits& u, Quantity q, double v) {
    return {u.number(q, v), u.shown(q, v)};
}

// The conversion comes before the rounding, so the precision applies to the unit the reader sees,
// not to the stored one.
std::string coordinate(const DrawingUnits& u, double v) {
    return rounded_text(u.shown(Quantity::length, v), 3);
}

// Any non-zero release counts. Both ends are tested first, since otherwise a member released at J
// and K would return just "J"; no release gives an empty cell.
std::string releases(const Member& m) {
    if (m.release_j && m.release_k) return "J, K";
    if (m.release_j) return "J";
    if (m.release_k) return "K";
    return "";
}

// "30 × 60 cm" or "A 0.018 m², I 0.00054 m⁴": what a section type is, in the shown units.
std::string section_text(const Geometry& g, const DrawingUnits& u, int type) {
    // Type numbers start at 1 and run through both lists, rectangular types first. With three
    // rectangular types, type 3 is g.rectangular[2] and type 4 is g.other[0].
    if (type >= 1 && type <= g.nrs()) {
        const RectangularSection& r = g.rectangular[static_cast<std::size_t>(type - 1)];
        // Only the height goes through text(), so the unit is printed once, after the second size.
        return u.number(Quantity::section_size, section_in_length(u, r.b)) + " \xC3\x97 " +
               u.text(Quantity::section_size, section_in_length(u, r.h));
    }
    // A type of 0 or less makes the difference negative, which wraps to a huge size_t. The one
    // test below therefore catches it as well as a number past the last type, and the text falls
    // back to the bare number.
    const std::size_t i = static_cast<std::size_t>(type - g.nrs() - 1);
    if (i >= g.other.size()) return "type " + std::to_string(type);
    return "A " + u.text(Quantity::area, g.other[i].area) + ", I " +
           u.text(Quantity::inertia, g.other[i].inertia);
}

// Only code 1 reads as held; every other code reads as free.
std::string restraint_text(int code) {
    return code == 1 ? "held" : "free";
}

}  // namespace

// Gathers the run's details from c.head and the counts from the geometry. E is multiplied by 1e4
// or 144, the squares of the 100 and 12 that section_in_length divides by, so that the stress is
// per square unit of the frame's length before shown() converts it. Rounding follows last.
void project_section(ReportPage& page, const ReportContent& c) {
    const Geometry& g = c.project->geometry;
    const DrawingUnits& u = c.units;
    page.section("project", "Project data");
    page.table(
        {"Item", "Value"},
        {{"Project", g.name},
         {"Date", g.date},
         {"Program", c.head.version},
         {"Analysis", c.head.analysis},
         {"Input files",
          c.head.checksum + " (checksum of " + std::to_string(c.head.inputs.size()) + " files)"},
         {"Joints", std::to_string(g.nj())},
         {"Members", std::to_string(g.nm())},
         {"Restrained joints", std::to_string(g.nr())},
         {"Section types", std::to_string(g.nrs() + g.nos())},
         {"Modulus of elasticity E",
          rounded_text(u.shown(Quantity::stress, double(g.e) * (u.metric() ? 1e4 : 144.0)), 0) +
              " " + u.label(Quantity::stress)},
         {"Thermal coefficient", data_number(g.alpha) + " per degree"},
         {"Units shown", "forces " + u.force() + ", moments " + u.moment() + ", lengths " +
                             u.length() + ", displacements " + u.displacement()}},
        "project", 2);
    // Without this test an empty input list would print a sentence that names nothing.
    if (!c.head.inputs.empty()) {
        std::string files;
        // The separator goes in front of a name only when the text already holds one, so the list
        // has no stray comma at either end.
        for (const std::string& f : c.head.inputs) files += (files.empty() ? "" : ", ") + f;
        page.para("Checksum over " + files + ".");
    }
}

void joints_section(ReportPage& page, const ReportContent& c) {
    const Geometry& g = c.project->geometry;
    const DrawingUnits& u = c.units;
    page.section("joints", "Joints");
    Rows rows;
    for (int j = 1; j <= g.nj(); ++j) {
        const Joint& p = g.joint(j);
        const Restraint r = g.restraint_of(j);
        // The restraint codes are read only for a restrained joint. A blank support cell thus
        // means no support at all, while "free" means a supported joint that may move in that
        // direction.
        const bool held = g.is_restrained(j);
        // The coordinate cells carry the unrounded shown value beside the rounded text.
        rows.push_back({std::to_string(j),
                        {coordinate(u, p.x), u.shown(Quantity::length, p.x)},
                        {coordinate(u, p.y), u.shown(Quantity::length, p.y)},
                        held ? restraint_text(r.code[0]) : "",
                        held ? restraint_text(r.code[1]) : "",
                        held ? restraint_text(r.code[2]) : ""});
    }
    page.table({"Joint", "X " + in_unit(u, Quantity::length), "Y " + in_unit(u, Quantity::length),
                "Support X", "Support Y", "Support rotation"},
               rows, "joints");
}

void members_section(ReportPage& page, const ReportContent& c) {
    const Geometry& g = c.project->geometry;
    const DrawingUnits& u = c.units;
    page.section("members", "Members");
    Rows rows;
    for (int m = 1; m <= g.nm(); ++m) {
        const Member& mb = g.member(m);
        // The section cell starts with the type number, which is the row to look up in the section
        // types table, followed by its description from section_text.
        rows.push_back({std::to_string(m), std::to_string(mb.jj), std::to_string(mb.jk),
                        std::to_string(mb.section) + ": " + section_text(g, u, mb.section),
                        releases(mb), value_cell(u, Quantity::length, mb.length)});
    }
    page.table({"Member", "Joint J", "Joint K", "Section", "Released ends",
                "Length " + in_unit(u, Quantity::length)},
               rows, "members", 1);
}

void sections_section(ReportPage& page, const ReportContent& c) {
    const Geometry& g = c.project->geometry;
    const DrawingUnits& u = c.units;
    page.section("sections", "Section types");
    Rows rows;
    // Runs through the same numbering as section_text, so both must change together if the order
    // of the two lists changes.
    for (int t = 1; t <= g.nrs() + g.nos(); ++t) {
        // The texts b and h stay empty for a type that is not rectangular, since only its area and
        // inertia are stored.
        double area = 0, inertia = 0;
        std::string b, h;
        if (t <= g.nrs()) {
            const RectangularSection& r = g.rectangular[static_cast<std::size_t>(t - 1)];
            // Sizes are converted first, then multiplied. In metric units 30 by 60 gives 0.3 and
            // 0.6, an area of 0.18 and an inertia of 0.3 × 0.216 / 12 = 0.0054.
            const double bl = section_in_length(u, r.b), hl = section_in_length(u, r.h);
            b = u.number(Quantity::section_size, bl);
            h = u.number(Quantity::section_size, hl);
            area = bl * hl;
            inertia = bl * hl * hl * hl / 12;
        } else {
            const OtherSection& o = g.other[static_cast<std::size_t>(t - g.nrs() - 1)];
            // Taken without conversion: these values go to the same shown() calls as the
            // rectangular results, so they have to be in the frame's length unit already.
            area = o.area;
            inertia = o.inertia;
        }
        rows.push_back({std::to_string(t),
                        t <= g.nrs() ? "rectangular" : "other",
                        b,
                        h,
                        {data_number(u.shown(Quantity::area, area)), u.shown(Quantity::area, area)},
                        {data_number(u.shown(Quantity::inertia, inertia)),
                         u.shown(Quantity::inertia, inertia)}});
    }
    page.table({"Type", "Kind", "b " + in_unit(u, Quantity::section_size),
                "h " + in_unit(u, Quantity::section_size), "A " + in_unit(u, Quantity::area),
                "I " + in_unit(u, Quantity::inertia)},
               rows, "sections", 2);
}

// Each case that has loads on file gets its own part, with at most one table of joint loads and
// one of member loads.
void loads_section(ReportPage& page, const ReportContent& c) {
    const DrawingUnits& u = c.units;
    page.section("loads", "Loads as entered");
    bool any = false;
    for (int k = 1; k <= kCases; ++k) {
        // The slot index is the case number itself, counted from 1, so slot 0 is not read here.
        const auto& lf = c.loads[static_cast<std::size_t>(k)];
        if (!lf) continue;
        any = true;
        const std::string id = std::string("loads-") + kCaseCodes[k];
        page.part(id, "Loads - " + case_caption(k));
        if (!lf->joints.empty()) {
            Rows rows;
            // A stored j.v of -12 is therefore shown as 12, a downward load.
            for (const JointLoad& j : lf->joints) {
                // The file stores V with the opposite sign to the one entered and shown.
                rows.push_back({std::to_string(j.joint), value_cell(u, Quantity::force, j.h),
                                value_cell(u, Quantity::force, -j.v),
                                value_cell(u, Quantity::moment, j.m)});
            }
            page.table({"Joint", "H " + in_unit(u, Quantity::force),
                        "V (entered: + down) " + in_unit(u, Quantity::force),
                        "M " + in_unit(u, Quantity::moment)},
                       rows, "joint-loads");
        }
        // Collects the rows of all the case's records, so that they end up in one table.
        Rows rows;
        // The case number alone decides how its records are read; a record does not say so itself.
        const bool temperature = k == kTemperatureCase;
        for (const LoadGroupRecord& r : lf->records) {
            std::string members;
            for (int e : r.members) {
                // The sign of a member number is a flag, so it is stripped for display: 3 and -7
                // give "3 7 (mirrored)".
                members += (members.empty() ? "" : " ") + std::to_string(std::abs(e)) +
                           (e < 0 ? " (mirrored)" : "");
            }
            if (temperature) {
                // Every row must fill the seven columns headed below. The temperatures fall under
                // "Load" and "W1", which do not describe them, so each carries its own label.
                rows.push_back({members, "temperature", "Tu " + rounded_text(r.thermal.tu, 2),
                                "Tg " + rounded_text(r.thermal.tg, 2), "", "", ""});
                // Distributed and point loads are not looked at in the temperature case.
                continue;
            }
            // Positions are measured on the projection across the load's direction: along Y for a
            // horizontal load, along X for a vertical one.
            const char* along = r.horizontal() ? "Y" : "X";
            const std::string kind = r.horizontal() ? "horizontal, per vertical projection"
                                                    : "vertical, per horizontal projection";
            for (const DistributedLoad& d : r.distributed) {
                // The last cell stays blank because P belongs to point loads.
                rows.push_back({members, kind, "distributed",
                                value_cell(u, Quantity::force_per_length, d.w1),
                                value_cell(u, Quantity::force_per_length, d.w2),
                                std::string(along) + " " + u.number(Quantity::length, d.a) +
                                    " to " + u.number(Quantity::length, d.b),
                                ""});
            }
            for (const PointLoad& p : r.points) {
                // The two blanks are W1 and W2, which keep the position and P under their
                // headings.
                rows.push_back({members, kind, "point", "", "",
                                std::string(along) + " " + u.number(Quantity::length, p.position),
                                value_cell(u, Quantity::force, p.value)});
            }
        }
        // A case with joint loads alone, or with none, gets no empty member table, though its part
        // heading has already been written.
        if (!rows.empty()) {
            page.table(
                {"Members", "Direction", "Load", "W1 " + in_unit(u, Quantity::force_per_length),
                 "W2 " + in_unit(u, Quantity::force_per_length),
                 "Positions " + in_unit(u, Quantity::length), "P " + in_unit(u, Quantity::force)},
                rows, "member-loads", 3);
        }
    }
    // The sign convention below is printed whether or not a case was found.
    if (!any) page.para("No load case has been entered.");
    page.para(
        "Positive loads push down (vertical records) or in +X (horizontal records); a mirrored "
        "member takes its group's positions from its other end. Intensities are per length of "
        "the projection the positions are measured on.");
}

void combinations_section(ReportPage& page, const ReportContent& c) {
    page.section("combinations", "Load combinations");
    const ProjectResults& p = *c.project;
    // The heading is already on the page, so an empty list leaves a sentence under it, not an
    // empty table.
    if (p.combinations.empty()) {
        page.para("ENVELOPE.INF holds no combination.");
        return;
    }
    // The headings are the name, one column per case and the verdict. Each row must match, so a
    // combination's factors have to be kCases long and in case order.
    std::vector<std::string> heads = {"Combination"};
    for (int k = 1; k <= kCases; ++k) heads.push_back(kCaseCodes[k]);
    heads.push_back("Enters the envelopes");
    Rows rows;
    for (const Combination& cb : p.combinations) {
        std::vector<Cell> r = {cb.name()};
        // A factor of zero is left blank, so the cases that take part stand out.
        for (float f : cb.factors) r.push_back(f == 0 ? "" : data_number(f));
        // An unusable combination is still listed, with the reason in its last cell.
        r.push_back(combination_usable(cb, p) ? "yes" : "no: a case has no results");
        rows.push_back(r);
    }
    page.table(heads, rows, "combinations");
}

}  // namespace kaldex::drawings
