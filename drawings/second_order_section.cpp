/*
 * Draws the stored second-order results as SVG pictures and as a report section.
 * current_second_order yields the stored JSON or null, and both consumers return at once unless
 * they get an object. pictures_of is their common source: it turns the JSON stations into frame
 * stations, draws moments, deflections and buckling modes per combination, and ends with one
 * moment envelope. second_order_pictures hands the results on as files, while second_order_section
 * writes a summary table and then embeds them inline.
 */
#include "drawings/second_order_section.h"

#include <cstdio>
#include <string>

#include "common/project_files.h"
#include "common/result_file.h"
#include "drawings/pictures.h"
#include "drawings/report_page.h"
#include "post/envelopes.h"

namespace kaldex::drawings {

namespace {

using nlohmann::json;

// The format must take one double, as "%.3g" does: 4.5678 gives 4.57. snprintf cuts text beyond 31
// characters.
std::string figure(const char* format, double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

Cell number(const char* format, double v) {
    return {figure(format, v), v};
}

// A displacement as the report shows displacements, without its unit (the heading has it).
Cell displacement(const DrawingUnits& u, double project_value) {
    // The sign is dropped, so sways to the left and to the right read alike. The cell's value is
    // the converted one, in the same unit as its text.
    const double shown = u.shown(Quantity::displacement, std::abs(project_value));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", u.decimals(Quantity::displacement), shown);
    return {buffer, shown};
}

// Stations as the pictures take them: [x, N, V, M, dX, dY] per point.
FrameStations frame_stations(const json& members) {
    FrameStations out;
    for (const json& along : members) {
        std::vector<post::StationValues> values;
        for (std::size_t i = 0; i < along.size(); ++i) {
            // Indexing a const json is unchecked, so each station must hold six entries; a text or
            // null among them makes get throw.
            const json& v = along[i];
            post::StationValues s;
            s.station.x = v[0].get<float>();
            // The ends keep their corners in a diagram's outline.
            s.station.kind =
                i == 0 || i + 1 == along.size() ? post::PointKind::extreme : post::PointKind::grid;
            s.n = v[1].get<float>();
            s.v = v[2].get<float>();
            s.m = v[3].get<float>();
            s.dx = v[4].get<float>();
            s.dy = v[5].get<float>();
            values.push_back(s);
        }
        // A member without stations still gets an empty entry, so that position m stays the same
        // member in each combination.
        out.push_back(std::move(values));
    }
    return out;
}

std::string name_of(const json& c) {
    return c["name"].get<std::string>();
}

bool has_results(const json& c) {
    return c.contains("second_order");
}

std::string buckling_caption(const json& c) {
    return "Buckling mode - " + name_of(c) + ", critical load factor " +
           figure("%.3g", c["critical_load_factor"].get<double>());
}

struct Picture {
    std::string file, caption, svg;
};

std::vector<Picture> pictures_of(const Geometry& g, const DrawingUnits& u, const json& doc) {
    std::vector<Picture> out;
    // Indexed by combination, then member, then station. numbers runs parallel to the outer index
    // and holds the combinations' own numbers: if the second of three has no results, it holds
    // those of the first and third.
    std::vector<std::vector<std::vector<post::StationValues>>> by_combination;
    std::vector<int> numbers;
    for (const json& c : doc["combinations"]) {
        const std::string name = name_of(c);
        if (has_results(c)) {
            const FrameStations st = frame_stations(c["second_order"]["stations"]);
            const PictureSubject subject{name + ", second order", name};
            out.push_back({"moment-" + name + "-second-order.svg",
                           "Bending moments - " + subject.caption,
                           diagram_picture(g, u, subject, Diagram::moment, st)});
            out.push_back({"deflected-" + name + "-second-order.svg",
                           "Deflected shape - " + subject.caption,
                           deflection_picture(g, u, subject, st)});
            by_combination.push_back(st);
            numbers.push_back(c["combination"].get<int>());
        }
        // Independent of the second-order results: a combination without them can still have a
        // buckling mode. The key must be present, with null for no factor.
        if (!c["critical_load_factor"].is_null()) {
            const PictureSubject subject{
                name + ", critical load factor " +
                    figure("%.3g", c["critical_load_factor"].get<double>()),
                name,
                "Buckling mode",
                {"The mode's shape, its largest translation drawn at about a tenth of the frame",
                 "Undeformed frame dashed"}};
            out.push_back(
                {"buckling-" + name + ".svg", buckling_caption(c),
                 deflection_picture(g, u, subject, frame_stations(c["buckling_stations"]))});
        }
    }
    // The check also guards front() below, which needs at least one combination with results.
    if (!numbers.empty()) {
        // The members' stations are the same in every combination: one division of the frame.
        std::vector<std::vector<post::EnvelopeStation>> envelopes;
        // Turns the nesting round, since member_envelope takes one member across the combinations:
        // two combinations of three members become three envelopes from two station lists each.
        // The first combination sets the member count, so the others must have as many.
        for (std::size_t m = 0; m < by_combination.front().size(); ++m) {
            std::vector<std::vector<post::StationValues>> member;
            for (const auto& st : by_combination) member.push_back(st[m]);
            envelopes.push_back(post::member_envelope(member, numbers));
        }
        out.push_back(
            {"envelope-moment-second-order.svg", "Envelope of bending moments - second order",
             envelope_picture(g, u, Diagram::moment, envelopes, "combinations, second order")});
    }
    return out;
}

}  // namespace

nlohmann::json current_second_order(const Config& cfg, std::ostream& notes) {
    return current_result("KALDEXDW", second_order_file(cfg),
                          input_fingerprint(analysis_inputs(cfg)), kSecondOrderUse, notes);
}

std::vector<DrawingFile> second_order_pictures(const Geometry& g, const DrawingUnits& u,
                                               const nlohmann::json& second_order) {
    std::vector<DrawingFile> out;
    if (!second_order.is_object()) return out;
    for (Picture& p : pictures_of(g, u, second_order)) {
        out.push_back({std::move(p.file), std::move(p.caption), std::move(p.svg)});
    }
    return out;
}

void second_order_section(ReportPage& page, const ReportContent& c) {
    if (!c.second_order.is_object()) return;
    const json& d = c.second_order;
    page.section("second-order", "Second order and buckling");
    const std::string stiffness = d["stiffness"].get<std::string>();
    // The escapes are UTF-8 bytes. A hex escape takes in every hex digit after it, so the text
    // following one must not start with 0-9 or a-f.
    std::string how =
        "Each combination's factored loads to second order (P-\xCE\x94 and P-\xCE\xB4, "
        "members divided internally), to 1e-9 of the displacements; stiffness ";
    // A value other than "aci" is printed as a factor: "0.8" reads as 0.8 times EI and EA.
    how += stiffness == "aci" ? "to ACI 318-19 6.6.3.1.1 (0.35 Ig beams, 0.70 Ig columns, 1.0 Ag)"
                              : stiffness + " \xC3\x97 EI and EA";
    const double notional = d["notional"].get<double>();
    how += notional > 0 ? "; notional lateral loads " + figure("%g", notional) +
                              " \xC3\x97 each joint's vertical load"
                        : "; no notional loads";
    page.para(how + ". The envelope report keeps its first-order values.");
    Rows rows;
    for (const json& r : d["combinations"]) {
        // Decides which keys are read: iterations, sway, moment_ratio and amplified with results,
        // fault without them. The first-order sway and the load factor are read either way, so a
        // failed combination still fills those columns and shows its fault as the remark.
        const bool found = has_results(r);
        const json& lambda = r["critical_load_factor"];
        rows.push_back({name_of(r),
                        found ? number("%.0f", r["iterations"].get<double>()) : Cell("-"),
                        found ? displacement(c.units, r["sway"].get<double>()) : Cell("-"),
                        displacement(c.units, r["first_order_sway"].get<double>()),
                        found ? number("%.2f", r["moment_ratio"].get<double>()) : Cell("-"),
                        lambda.is_null() ? Cell("none") : number("%.3g", lambda.get<double>()),
                        found ? Cell(r["amplified"].empty() ? "" : "above 1.4 (ACI 318-19 6.2.6)")
                              : Cell(r["fault"].get<std::string>())});
    }
    page.table({"Combination", "Iterations", "Sway " + in_unit(c.units, Quantity::displacement),
                "First order " + in_unit(c.units, Quantity::displacement), "Moments up to",
                "Critical load factor", "Remarks"},
               rows, "second-order", 1);
    int n = 0;
    // The pictures are built afresh from the same JSON, and their ids count from 1 in the order
    // pictures_of returns them.
    for (const Picture& p : pictures_of(c.project->geometry, c.units, d)) {
        page.figure({p.caption, inline_svg(p.svg)}, "second-order-" + std::to_string(++n));
    }
}

}  // namespace kaldex::drawings
