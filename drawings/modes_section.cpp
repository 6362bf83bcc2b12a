/*
 * Turns the stored natural modes into separate picture files and into a section of the report.
 * current_modes fetches the document, mode_pictures takes it as an argument, and modes_section
 * reads it from the report content. Both of these produce nothing when it is not a JSON object,
 * which is how absent or stale modes arrive. They share mode_caption and mode_picture, so a mode
 * looks the same in its file and in the report.
 */
#include "drawings/modes_section.h"

#include <cstdio>
#include <string>

#include "common/project_files.h"
#include "common/result_file.h"
#include "drawings/mode_picture.h"
#include "drawings/report_page.h"

namespace kaldex::drawings {

namespace {

// The report shows the pictures of this many modes; the table has them all.
constexpr std::size_t kModesPictured = 3;

// snprintf never writes past the buffer; a text longer than 31 characters would be cut.
std::string fixed(double v, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// The cell keeps the unrounded value beside its text.
Cell number(double v, int decimals) {
    return {fixed(v, decimals), v};
}

std::string mode_caption(const nlohmann::json& mode) {
    return "Mode " + std::to_string(mode["mode"].get<int>()) + ", period " +
           fixed(mode["period"].get<double>(), 4) + " s";
}

// Joins the load factors and, when the unit weight is above zero, the members' own weight. If
// neither adds anything, the extra joint masses are what remains to name.
std::string sources_text(const nlohmann::json& from) {
    std::string out;
    for (const auto& f : from["load_factors"].items()) {
        out += (out.empty() ? "" : ", ") + f.key() + " loads times " +
               fixed(f.value().get<double>(), 2);
    }
    if (from["unit_weight"].get<double>() > 0) {
        // The std::string is needed here, as two plain character pointers cannot be added.
        out += (out.empty() ? "" : ", ") + std::string("the members' own weight (unit weight ") +
               fixed(from["unit_weight"].get<double>(), 0) + ")";
    }
    return out.empty() ? "the extra joint masses only" : out;
}

}  // namespace

// The fingerprint is computed from the analysis inputs at each call, so modes stored for other
// inputs are not taken as current.
nlohmann::json current_modes(const Config& cfg, std::ostream& notes) {
    return current_result("KALDEXDW", modes_file(cfg), input_fingerprint(analysis_inputs(cfg)),
                          kModesUse, notes);
}

std::vector<DrawingFile> mode_pictures(const Geometry& g, const DrawingUnits& u,
                                       const nlohmann::json& modes) {
    std::vector<DrawingFile> out;
    if (!modes.is_object()) return out;
    for (const nlohmann::json& m : modes["modes"]) {
        out.push_back(
            {mode_file_name(m["mode"].get<int>()), mode_caption(m), mode_picture(g, u, m)});
    }
    return out;
}

void modes_section(ReportPage& page, const ReportContent& c) {
    // Leaves before the heading is written, so no empty section appears.
    if (!c.modes.is_object()) return;
    const nlohmann::json& d = c.modes;
    page.section("modes", "Natural modes");
    std::string how = "Masses from " + sources_text(d["masses_from"]) + "; member masses " +
                      d["mass_matrix"].get<std::string>();
    // A value of 1 means undivided members and is not mentioned.
    if (d["divide"].get<int>() > 1) {
        how += ", members divided into " + std::to_string(d["divide"].get<int>());
    }
    page.para(how + ". Mass ratios are of the mass moving with the ground in X and in Y.");
    if (d["masses_from"]["dead_by_default"].get<bool>()) {
        page.note("note", "The project sets no masses: the DEAD loads count, with factor 1.0.");
    }
    Rows rows;
    for (const nlohmann::json& m : d["modes"]) {
        rows.push_back({std::to_string(m["mode"].get<int>()), number(m["period"].get<double>(), 4),
                        number(m["frequency"].get<double>(), 3),
                        number(m["mass_ratio"][0].get<double>(), 3),
                        number(m["mass_ratio"][1].get<double>(), 3),
                        number(m["cumulative"][0].get<double>(), 3),
                        number(m["cumulative"][1].get<double>(), 3)});
    }
    page.table({"Mode", "Period [s]", "Frequency [Hz]", "Mass ratio X", "Mass ratio Y",
                "Cumulative X", "Cumulative Y"},
               rows, "modes");
    const nlohmann::json& modes = d["modes"];
    // With two stored modes, two pictures appear; with ten, the first three.
    for (std::size_t i = 0; i < modes.size() && i < kModesPictured; ++i) {
        const Figure f{mode_caption(modes[i]),
                       inline_svg(mode_picture(c.project->geometry, c.units, modes[i]))};
        // The figure's id counts positions in the list, while the caption uses the stored mode
        // number.
        page.figure(f, "mode-" + std::to_string(i + 1));
    }
}

}  // namespace kaldex::drawings
