/*
 * Turns a finished design into one JSON document. Each helper builds the rows of a single member,
 * and design_document strings them into flat lists in which every row carries its member's number.
 * Dimensioned values pass through the units' `shown` and then through `number`, which rounds them.
 * The unit system's name is read from the design but the conversions come from the units passed
 * in, so both must be of the same output.
 */
#include <cmath>

#include "common/design_labels.h"
#include "design/design_program.h"

namespace kaldex::design {

namespace {

using nlohmann::json;

// A number as the document keeps it: rounded to six significant figures (the rules' own
// precision is far below the digits a double carries); an infinite ratio is null.
json number(double v) {
    // JSON has no infinity or NaN, so both are written as null.
    if (!std::isfinite(v)) return nullptr;
    // Zero has no logarithm and must leave before the scale is worked out.
    if (v == 0) return 0.0;
    // The scale brings six digits before the point: 1234.5678 has exponent 3, so it is multiplied
    // by 100, rounded to 123457 and divided back to 1234.57.
    const double scale = std::pow(10.0, 5 - std::floor(std::log10(std::abs(v))));
    return std::round(v * scale) / scale;
}

// Three bars named #6 read "3 #6"; a face without bars reads "0 #6".
std::string bars_text(int n, const aci318::Bar& bar) {
    return std::to_string(n) + " " + bar.name;
}

// Keyed by the names in kDesignLabels, each with the unit its quantity is shown in, so that a
// reader of the document needs no unit table of its own.
json labels(const DesignUnits& u) {
    json l;
    for (const auto& [key, q] : kDesignLabels)
        l[std::string(key)] = std::string(u.unit(q).plain_label);
    return l;
}

// Needs `md.beam` to be set, which the caller tests. One bar size serves both faces of all rows.
// Mu and Vu keep their signs here, while a column row holds only the size of its moment.
json beam_rows(const MemberDesign& md, const DesignUnits& u, const aci318::Bar& bar) {
    json rows = json::array();
    for (const BeamRow& r : md.beam->rows) {
        rows.push_back({{"member", md.member},
                        {"x", number(u.shown(Quantity::length, r.x))},
                        {"combination", r.combination},
                        {"mu", number(u.shown(Quantity::moment, r.mu))},
                        {"as_required_top", number(u.shown(Quantity::area, r.top.required))},
                        {"as_provided_top", number(u.shown(Quantity::area, r.top.provided))},
                        {"bars_top", bars_text(r.top.bars, bar)},
                        {"as_required_bottom", number(u.shown(Quantity::area, r.bottom.required))},
                        {"as_provided_bottom", number(u.shown(Quantity::area, r.bottom.provided))},
                        {"bars_bottom", bars_text(r.bottom.bars, bar)},
                        {"phi_mn", number(u.shown(Quantity::moment, r.phi_mn))},
                        {"vu", number(u.shown(Quantity::force, r.vu))},
                        {"phi_vc", number(u.shown(Quantity::force, r.phi_vc))},
                        {"stirrup_spacing", number(u.shown(Quantity::section_size, r.spacing))},
                        {"stirrups_needed", r.stirrups_needed},
                        {"utilisation", number(r.utilisation)},
                        {"status", r.status}});
    }
    return rows;
}

// Needs `md.column` to be set. The bars are the same along the whole column, so their text is made
// once and repeated in each row: {3, 1} gives 8 bars. A row whose magnified moment is infinite has
// null for both `mu` and `utilisation`.
json column_rows(const MemberDesign& md, const DesignUnits& u, const aci318::Bar& bar) {
    const ColumnDesign& c = *md.column;
    const std::string bars = bars_text(2 * c.bars.per_face + 2 * c.bars.side, bar);
    json rows = json::array();
    for (const ColumnRow& r : c.rows) {
        rows.push_back({{"member", md.member},
                        {"position", position_name(r.position)},
                        {"x", number(u.shown(Quantity::length, r.x))},
                        {"combination", r.combination},
                        {"pu", number(u.shown(Quantity::force, r.pu))},
                        {"mu", number(u.shown(Quantity::moment, r.mu))},
                        {"phi_pn", number(u.shown(Quantity::force, r.phi_pn))},
                        {"phi_mn", number(u.shown(Quantity::moment, r.phi_mn))},
                        {"utilisation", number(r.utilisation)},
                        {"bars", bars},
                        {"status", r.status}});
    }
    return rows;
}

json diagram(const MemberDesign& md, const DesignUnits& u) {
    json points = json::array();
    // Each point is a pair with the moment first and the axial force second. As the first value is
    // not a string, the JSON library makes the pair an array and not a key with its value.
    for (const aci318::DiagramPoint& p : md.column->diagram.points)
        points.push_back({number(u.shown(Quantity::moment, p.phi_mn)),
                          number(u.shown(Quantity::force, p.phi_pn))});
    return {{"member", md.member},
            {"p0", number(u.shown(Quantity::force, md.column->diagram.p0))},
            {"phi_pn_max", number(u.shown(Quantity::force, md.column->diagram.phi_pn_max))},
            {"points", points}};
}

// One row for each deflection check, in the order of the checks; a member without checks gives an
// empty array. `span_ratio` and `limit` are the divisors of the span, so they carry no unit, and a
// beam that does not deflect has a null `span_ratio`.
json deflection_rows(const MemberDesign& md, const DesignUnits& u) {
    json rows = json::array();
    for (const DeflectionRow& r : md.deflections) {
        rows.push_back({{"member", md.member},
                        {"check", r.check},
                        {"part", deflection_part_name(r.part)},
                        {"ig", number(u.shown(Quantity::inertia, r.ig))},
                        {"ie", number(u.shown(Quantity::inertia, r.ie))},
                        {"multiplier", number(r.multiplier)},
                        {"x", number(u.shown(Quantity::length, r.x))},
                        {"deflection", number(u.shown(Quantity::displacement, r.deflection))},
                        {"span_ratio", number(r.span_ratio)},
                        {"limit", number(r.limit)},
                        {"status", r.status}});
    }
    return rows;
}

}  // namespace

// Members keep the order of the design. The keys of a member vary: sizes need a rectangular
// section, and bars and ties a column, so a reader must allow for their absence.
json design_document(const ProjectDesign& d, const DesignUnits& u) {
    const DesignData& data = d.data;
    json doc;
    doc["code"] = "ACI 318-19";
    doc["units"] = d.output == UnitChoice::us ? "us" : "si";
    doc["labels"] = labels(u);
    doc["materials"] = {{"fc", number(u.shown(Quantity::stress, data.fc))},
                        {"fy", number(u.shown(Quantity::stress, data.fy))},
                        {"fyt", number(u.shown(Quantity::stress, data.fyt))},
                        {"lambda", data.lambda},
                        {"clear_cover", number(u.shown(Quantity::section_size, data.clear_cover))},
                        {"bar", data.bar.name},
                        {"stirrup", data.stirrup.name}};
    doc["frame"] = d.sway ? "sway" : "non_sway";
    doc["frame_decided_by"] = d.sway_decided_by;
    doc["second_order_moments"] = d.second_order_moments;
    // Made as arrays from the start, because a default json value is null: a frame without columns
    // then writes an empty list and not null.
    json members = json::array(), beams = json::array(), columns = json::array(),
         deflections = json::array(), diagrams = json::array();
    for (const MemberDesign& md : d.members) {
        json m = {{"member", md.member},
                  {"kind", std::string(member_kind_name(md.kind))},
                  {"status", md.verdict.status},
                  {"utilisation", number(md.verdict.utilisation)},
                  {"governing", md.verdict.governing}};
        // A member without a rectangular section still gets its entry, with its status, but no
        // sizes and no rows in the other lists.
        if (md.section) {
            m["b"] = number(u.shown(Quantity::section_size, md.section->b));
            m["h"] = number(u.shown(Quantity::section_size, md.section->h));
        }
        if (md.column) {
            m["bars"] =
                bars_text(2 * md.column->bars.per_face + 2 * md.column->bars.side, data.bar);
            m["bar_ratio"] = number(md.column->ratio);
            m["ties"] = md.column->ties.bar.name;
            m["tie_spacing"] = number(u.shown(Quantity::section_size, md.column->ties.spacing));
            // Rows are added one by one to keep the list flat; pushing the helper's result whole
            // would nest an array for each member. The diagram below is a single object and goes
            // in as it is.
            for (json& row : column_rows(md, u, data.bar)) columns.push_back(row);
            diagrams.push_back(diagram(md, u));
        }
        if (md.beam) {
            for (json& row : beam_rows(md, u, data.bar)) beams.push_back(row);
            for (json& row : deflection_rows(md, u)) deflections.push_back(row);
        }
        members.push_back(m);
    }
    doc["members"] = members;
    doc["beams"] = beams;
    doc["columns"] = columns;
    doc["deflections"] = deflections;
    doc["diagrams"] = diagrams;
    return doc;
}

}  // namespace kaldex::design
