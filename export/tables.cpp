/*
 * Defines the tables of the export: each pairs a list of columns with a function that reads
 * ExportData and sends its rows to a RowSink. The sink receives bare values, so a row function
 * must make one call per column, in column order, with blank() for an empty cell, and then
 * end_row(). export_tables gathers these tables with those of the modes, the second order and the
 * design into one list, which a writer goes through. The row functions change nothing in
 * ExportData, so tables can be written in any order.
 */
#include "export/tables.h"

#include <array>
#include <span>

#include "common/envelope_files.h"
#include "common/load_cases.h"
#include "export/design_tables.h"
#include "export/modes_tables.h"
#include "export/second_order_tables.h"

namespace kaldex::exporting {

// The switch has no default, so a compiler can warn when a new Unit has no case; the return after
// it serves values outside the enumeration. Radians, seconds, hertz and rad/s are the same in both
// systems.
const char* unit_text(Unit u, bool metric) {
    switch (u) {
        case Unit::none:
            return "";
        case Unit::length:
            return metric ? "m" : "ft";
        case Unit::force:
            return metric ? "kgf" : "lb";
        case Unit::moment:
            return metric ? "kgf*m" : "lb*ft";
        case Unit::intensity:
            return metric ? "kgf/m" : "lb/ft";
        case Unit::area:
            return metric ? "m^2" : "ft^2";
        case Unit::inertia:
            return metric ? "m^4" : "ft^4";
        case Unit::angle:
            return "rad";
        case Unit::per_length:
            return metric ? "1/m" : "1/ft";
        // The sides of a section are in cm or inches, unlike member lengths, while its area and
        // inertia use m or ft.
        case Unit::section:
            return metric ? "cm" : "in";
        case Unit::time:
            return "s";
        case Unit::frequency:
            return "Hz";
        case Unit::circular_frequency:
            return "rad/s";
        case Unit::mass:
            return metric ? "kgf*s^2/m" : "lb*s^2/ft";
        case Unit::mass_root:
            return metric ? "sqrt(kgf*s^2/m)" : "sqrt(lb*s^2/ft)";
        case Unit::rotational_inertia:
            return metric ? "kgf*s^2*m" : "lb*s^2*ft";
    }
    return "";
}

// A metric length column X becomes "X [m]"; a column without a unit keeps its bare name.
std::string heading(const Column& c, bool metric) {
    std::string h = c.name;
    if (c.unit != Unit::none) h += std::string(" [") + unit_text(c.unit, metric) + "]";
    return h;
}

namespace {

// The index is not checked here, so it must be a valid position in kCaseCodes.
const char* case_code(int case_index) {
    return kCaseCodes[case_index];
}

// Geometry::joint takes the joint number, counted from 1, and not a position from 0.
void joints(const ExportData& d, RowSink& s) {
    const Geometry& g = d.project.geometry;
    for (int j = 1; j <= g.nj(); ++j) {
        s.integer(j);
        s.number(g.joint(j).x);
        s.number(g.joint(j).y);
        s.end_row();
    }
}

// The codes fill fixed_X, fixed_Y and fixed_rotation in that order, as stored.
void supports(const ExportData& d, RowSink& s) {
    for (const Restraint& r : d.project.geometry.restraints) {
        s.integer(r.joint);
        for (int c : r.code) s.integer(c);
        s.end_row();
    }
}

// One numbering runs through both lists: with two rectangular sections, the first of the others is
// section 3. Each kind leaves the other kind's dimensions blank, so both fill the same six
// columns.
void sections(const ExportData& d, RowSink& s) {
    const Geometry& g = d.project.geometry;
    int n = 0;
    for (const RectangularSection& r : g.rectangular) {
        s.integer(++n);
        s.text("rectangular");
        s.number(r.b);
        s.number(r.h);
        s.blank();
        s.blank();
        s.end_row();
    }
    for (const OtherSection& o : g.other) {
        s.integer(++n);
        s.text("other");
        s.blank();
        s.blank();
        s.number(o.area);
        s.number(o.inertia);
        s.end_row();
    }
}

// The eleven calls must stay in step with the table's eleven columns; a call moved or dropped
// would put later values under the wrong headings without any error.
void members(const ExportData& d, RowSink& s) {
    const Geometry& g = d.project.geometry;
    for (int m = 1; m <= g.nm(); ++m) {
        const Member& mem = g.member(m);
        s.integer(m);
        s.integer(mem.jj);
        s.integer(mem.jk);
        s.integer(mem.section);
        s.number(mem.length);
        s.number(mem.cos);
        s.number(mem.sin);
        s.integer(mem.release_j);
        s.integer(mem.release_k);
        s.number(mem.area);
        s.number(mem.inertia);
        s.end_row();
    }
}

// Each joint's and member's number, place or handle in the source of the import.
void source_ids(const ExportData& d, RowSink& s) {
    const auto put = [&](const char* item, const std::vector<std::string>& ids) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            s.text(item);
            s.integer(static_cast<long>(i) + 1);
            s.text(ids[i]);
            s.end_row();
        }
    };
    // Joints and members are each numbered from 1, so the item column is needed to tell their rows
    // apart.
    put("joint", d.source_ids->joints);
    put("member", d.source_ids->members);
}

// kind, joint, member, x1, x2, FX, FY, MZ, qx1, qx2, qy1, qy2, Px, Py, strain, curvature
void loads(const ExportData& d, RowSink& s) {
    auto blanks = [&](int n) {
        for (int i = 0; i < n; ++i) s.blank();
    };
    for (const CaseResults& c : d.project.cases) {
        for (const JointLoad& j : c.joint_loads) {
            s.text(case_code(c.case_index));
            s.text("joint");
            s.integer(j.joint);
            blanks(3);
            s.number(j.h);
            s.number(j.v);
            s.number(j.m);
            blanks(8);
            s.end_row();
        }
        // Member loads are held by position, so entry 0 belongs to member 1.
        for (std::size_t i = 0; i < c.member_loads.size(); ++i) {
            const MemberLoads& ml = c.member_loads[i];
            const long m = static_cast<long>(i) + 1;
            for (const MemberLineLoad& l : ml.lines) {
                s.text(case_code(c.case_index));
                s.text("distributed");
                s.blank();
                s.integer(m);
                s.number(l.x1);
                s.number(l.x2);
                blanks(3);
                s.number(l.qx1);
                s.number(l.qx2);
                s.number(l.qy1);
                s.number(l.qy2);
                blanks(4);
                s.end_row();
            }
            // A point load has one place, written as x1. The 8 blanks after it cover x2, the three
            // joint loads and the four distributed values.
            for (const MemberPointLoad& p : ml.points) {
                s.text(case_code(c.case_index));
                s.text("point");
                s.blank();
                s.integer(m);
                s.number(p.x);
                blanks(8);
                s.number(p.px);
                s.number(p.py);
                blanks(2);
                s.end_row();
            }
            // A member without thermal load gets no row. When just one of the two values is
            // nonzero, the other is written as 0 and not left blank.
            if (ml.thermal_strain != 0 || ml.thermal_curvature != 0) {
                s.text(case_code(c.case_index));
                s.text("thermal");
                s.blank();
                s.integer(m);
                blanks(11);
                s.number(ml.thermal_strain);
                s.number(ml.thermal_curvature);
                s.end_row();
            }
        }
    }
}

// A joint's X, Y and rotation (or a reaction's X, Y and moment): the first three of its six.
std::span<const float> in_plane(const SixValues& v) {
    // The span refers to the caller's values without copying them, so they must outlive it.
    return std::span<const float>(v).first(3);
}

// Joint numbers come from the position in the results, so entry 0 is joint 1.
void displacements(const ExportData& d, RowSink& s) {
    for (const CaseResults& c : d.project.cases) {
        for (std::size_t j = 0; j < c.results.joints.size(); ++j) {
            numbered_row(s, case_code(c.case_index), static_cast<long>(j) + 1,
                         in_plane(c.results.joints[j]));
        }
    }
}

// Passes all six values of a member, three at end J and then three at end K, to match
// end_action_columns.
void end_actions(const ExportData& d, RowSink& s) {
    for (const CaseResults& c : d.project.cases) {
        for (std::size_t m = 0; m < c.results.members.size(); ++m) {
            numbered_row(s, case_code(c.case_index), static_cast<long>(m) + 1,
                         c.results.members[m]);
        }
    }
}

// Results hold reactions by joint position, so joint 1 is at index 0. Rows are made for the
// restraints alone, in their order, and at() throws if a restraint names a joint outside the
// results.
void reactions(const ExportData& d, RowSink& s) {
    const Geometry& g = d.project.geometry;
    for (const CaseResults& c : d.project.cases) {
        for (const Restraint& r : g.restraints) {
            const SixValues& q = c.results.reactions.at(static_cast<std::size_t>(r.joint - 1));
            numbered_row(s, case_code(c.case_index), r.joint, in_plane(q));
        }
    }
}

// Writes the seven cells from x to dY and ends the row. The caller must first have written the
// case or combination and the member, the first two of station_columns.
void station_row(RowSink& s, const post::StationValues& v) {
    s.number(v.station.x);
    s.text(post::point_name(v.station.kind));
    s.number(v.n);
    s.number(v.v);
    s.number(v.m);
    s.number(v.dx);
    s.number(v.dy);
    s.end_row();
}

// case_stations runs parallel to the project's cases: the same index c must mean the same case in
// both, or stations would appear under another case's code.
void stations(const ExportData& d, RowSink& s) {
    for (std::size_t c = 0; c < d.project.cases.size(); ++c) {
        const char* code = case_code(d.project.cases[c].case_index);
        const auto& members = d.case_stations[c];
        for (std::size_t m = 0; m < members.size(); ++m) {
            for (const post::StationValues& v : members[m]) {
                s.text(code);
                s.integer(static_cast<long>(m) + 1);
                station_row(s, v);
            }
        }
    }
}

// Lists the combinations that cannot be used as well, with 0 in the used column. The factors fill
// the six case columns from DEAD to EART.
void combinations(const ExportData& d, RowSink& s) {
    for (const Combination& c : d.project.combinations) {
        s.text(c.name());
        for (float f : c.factors) s.number(f);
        s.integer(combination_usable(c, d.project) ? 1 : 0);
        s.end_row();
    }
}

// The data is held by member and then by combination, but the rows are grouped by combination, so
// the member loop is the inner one. The index c counts within used_combinations and is not the
// combination's number: if C1 and C4 are used, C4 has index 1.
void combination_stations(const ExportData& d, RowSink& s) {
    for (std::size_t c = 0; c < d.used_combinations.size(); ++c) {
        const std::string name = d.used_combinations[c].name();
        for (std::size_t m = 0; m < d.combined.size(); ++m) {
            for (const post::StationValues& v : d.combined[m].by_combination[c]) {
                s.text(name);
                s.integer(static_cast<long>(m) + 1);
                station_row(s, v);
            }
        }
    }
}

// "C1" .. "C30", as Combination names them, made once: the tables write one per row.
const char* combination_name(int n) {
    // Slot 0 stays empty so that a combination's number is its index: 4 gives "C4", and 0 gives an
    // empty text. A number above kCombinations, or a negative one, which turns into a huge index,
    // makes at() throw. The returned pointer stays valid because the array is static.
    static const auto names = [] {
        std::array<std::string, kCombinations + 1> a;
        for (int i = 1; i <= kCombinations; ++i)
            a[static_cast<std::size_t>(i)] = Combination{i}.name();
        return a;
    }();
    return names.at(static_cast<std::size_t>(n)).c_str();
}

// Fills five columns: the extreme value, its combination, and the N, V and M kept with it.
// envelopes calls it for the maximum and then for the minimum, giving ten cells after member, x
// and action.
void governing(RowSink& s, const post::Governing& g) {
    s.number(g.value);
    s.text(combination_name(g.combination));
    s.number(g.n);
    s.number(g.v);
    s.number(g.m);
}

void envelopes(const ExportData& d, RowSink& s) {
    for (std::size_t m = 0; m < d.envelopes.size(); ++m) {
        // Starts afresh for each member, so a member's first station is not compared with the last
        // one of the member before.
        const post::Station* previous = nullptr;
        for (const post::EnvelopeStation& e : d.envelopes[m]) {
            // Stations of one place and side have the same values: one row each. At a point
            // load the J side comes first.
            if (previous && previous->x == e.station.x &&
                previous->with_point_loads_at_x == e.station.with_point_loads_at_x) {
                continue;
            }
            // Points at the last station written, not the last one seen. Stations at x = 2, 2 and
            // 2 with the side flags false, false and true give two groups of rows: the second is
            // skipped, the third differs in side. Equal stations must be neighbours for this to
            // work.
            previous = &e.station;
            // One row per action. The max and min columns have no unit in their headings because
            // the action changes from row to row.
            for (int a = 0; a < 3; ++a) {
                s.integer(static_cast<long>(m) + 1);
                s.number(e.station.x);
                s.text(post::action_name(a));
                governing(s, e.max[a]);
                governing(s, e.min[a]);
                s.end_row();
            }
        }
    }
}

// The residuals are doubles and are narrowed to float, the type the other number cells use. The
// array in the loop must keep the order of the columns from sum_X to largest_moment.
void equilibrium(const ExportData& d, RowSink& s) {
    for (const post::EquilibriumCheck& e : d.equilibrium) {
        s.text(case_code(e.case_index));
        for (double v : {e.residual_x, e.residual_y, e.residual_m, e.relative_x, e.relative_y,
                         e.relative_m, e.largest_force, e.largest_moment}) {
            s.number(static_cast<float>(v));
        }
        s.number(static_cast<float>(e.joint_force_residual));
        s.integer(e.force_joint);
        s.number(static_cast<float>(e.joint_moment_residual));
        s.integer(e.moment_joint);
        s.integer(e.flagged ? 1 : 0);
        s.end_row();
    }
}

// member, station, x, value, then report, exact and the member's largest in the moment columns
// or in the shear columns (the others blank), the governing combination and the shortfall.
void design_check(const ExportData& d, RowSink& s) {
    for (const post::DesignShortfall& f : d.design_check) {
        s.integer(f.member);
        s.integer(f.station);
        s.number(f.x);
        s.text(post::design_value_name(f.value));
        const bool shear = f.value == post::DesignValue::shear;
        // The first pass covers the three moment columns and the second the three shear columns.
        // For a shear value, true != true fails, giving three blanks, and then false != true
        // holds, giving three numbers; for a moment value it is the other way round. Each row thus
        // has six cells here.
        for (bool moment_columns : {true, false}) {
            for (float v : {f.report, f.exact, f.member_largest}) {
                if (moment_columns != shear) {
                    s.number(v);
                } else {
                    s.blank();
                }
            }
        }
        s.text(combination_name(f.combination));
        s.number(f.percent);
        s.end_row();
    }
}

}  // namespace

// The argument is the heading of the first column, "case" here and "combination" in the
// second-order tables. The column name is the key of the cell in the JSON export, so renaming one
// changes that document.
std::vector<Column> displacement_columns(const char* by) {
    return {{by}, {"joint"}, {"dX", Unit::length}, {"dY", Unit::length}, {"rotation", Unit::angle}};
}

std::vector<Column> end_action_columns(const char* by) {
    return {{by},
            {"member"},
            {"axial_J", Unit::force},
            {"shear_J", Unit::force},
            {"moment_J", Unit::moment},
            {"axial_K", Unit::force},
            {"shear_K", Unit::force},
            {"moment_K", Unit::moment}};
}

// The values under these headings come from in_plane in this file's reactions, and from the stored
// lists in the second-order tables.
std::vector<Column> reaction_columns(const char* by) {
    return {{by}, {"joint"}, {"RX", Unit::force}, {"RY", Unit::force}, {"RM", Unit::moment}};
}

// Shared by three tables: the stations of the cases, of the combinations and of the second order.
// A column added here needs a value in station_row and in the second-order stations function.
std::vector<Column> station_columns(const char* by) {
    return {{by},
            {"member"},
            {"x", Unit::length},
            {"point"},
            {"N", Unit::force},
            {"V", Unit::force},
            {"M", Unit::moment},
            {"dX", Unit::length},
            {"dY", Unit::length}};
}

// The list is made on the first call and kept for the rest of the program, so references to it and
// to its tables stay valid.
const std::vector<Table>& export_tables() {
    // The order of the entries is the order in which the JSON writer puts them out within each
    // part. The flag after the name sends a table to the model part when true and to the results
    // when false. In this list source_ids alone gives a condition of its own.
    static const std::vector<Table> tables = {
        {"joints", true, {{"joint"}, {"X", Unit::length}, {"Y", Unit::length}}, joints},
        {"supports", true, {{"joint"}, {"fixed_X"}, {"fixed_Y"}, {"fixed_rotation"}}, supports},
        {"sections",
         true,
         {{"section"},
          {"shape"},
          {"b", Unit::section},
          {"h", Unit::section},
          {"A", Unit::area},
          {"I", Unit::inertia}},
         sections},
        {"members",
         true,
         {{"member"},
          {"joint_J"},
          {"joint_K"},
          {"section"},
          {"length", Unit::length},
          {"cos"},
          {"sin"},
          {"released_J"},
          {"released_K"},
          {"A", Unit::area},
          {"I", Unit::inertia}},
         members},
        {"source_ids",
         true,
         {{"item"}, {"number"}, {"source_id"}},
         source_ids,
         [](const ExportData& d) { return d.source_ids.has_value(); }},
        {"loads",
         true,
         {{"case"},
          {"kind"},
          {"joint"},
          {"member"},
          {"x1", Unit::length},
          {"x2", Unit::length},
          {"FX", Unit::force},
          {"FY", Unit::force},
          {"MZ", Unit::moment},
          {"qx1", Unit::intensity},
          {"qx2", Unit::intensity},
          {"qy1", Unit::intensity},
          {"qy2", Unit::intensity},
          {"Px", Unit::force},
          {"Py", Unit::force},
          {"thermal_strain"},
          {"thermal_curvature", Unit::per_length}},
         loads},
        {"displacements", false, displacement_columns("case"), displacements},
        {"end_actions", false, end_action_columns("case"), end_actions},
        {"reactions", false, reaction_columns("case"), reactions},
        {"stations", false, station_columns("case"), stations},
        {"combinations",
         false,
         {{"combination"}, {"DEAD"}, {"LIVE"}, {"WIND"}, {"SISM"}, {"TEMP"}, {"EART"}, {"used"}},
         combinations},
        {"combination_stations", false, station_columns("combination"), combination_stations},
        {"envelopes",
         false,
         {{"member"},
          {"x", Unit::length},
          {"action"},
          {"max"},
          {"max_combination"},
          {"max_N", Unit::force},
          {"max_V", Unit::force},
          {"max_M", Unit::moment},
          {"min"},
          {"min_combination"},
          {"min_N", Unit::force},
          {"min_V", Unit::force},
          {"min_M", Unit::moment}},
         envelopes},
        {"equilibrium",
         false,
         {{"case"},
          {"sum_X", Unit::force},
          {"sum_Y", Unit::force},
          {"sum_M", Unit::moment},
          {"relative_X"},
          {"relative_Y"},
          {"relative_M"},
          {"largest_force", Unit::force},
          {"largest_moment", Unit::moment},
          {"joint_force_residual", Unit::force},
          {"force_joint"},
          {"joint_moment_residual", Unit::moment},
          {"moment_joint"},
          {"flagged"}},
         equilibrium},
        // The stations of the envelope report where its lumped design values fall short of the
        // exact envelope by more than 2 % of the member's largest exact value of the kind
        // (moments with their sign, shears as magnitudes).
        {"design_check",
         false,
         {{"member"},
          {"station"},
          {"x", Unit::length},
          {"value"},
          {"report_M", Unit::moment},
          {"exact_M", Unit::moment},
          {"member_largest_M", Unit::moment},
          {"report_V", Unit::force},
          {"exact_V", Unit::force},
          {"member_largest_V", Unit::force},
          {"exact_combination"},
          {"short_percent"}},
         design_check},
    };
    // Copies the list above and adds the other groups behind it. The functions called here must
    // not call export_tables themselves, since entering the initialisation of a static again from
    // within it is undefined.
    static const std::vector<Table> with_modes = [] {
        std::vector<Table> all = tables;
        for (const Table& t : modes_tables()) all.push_back(t);
        for (const Table& t : second_order_tables()) all.push_back(t);
        for (const Table& t : design_tables()) all.push_back(t);
        return all;
    }();
    return with_modes;
}

}  // namespace kaldex::exporting
