/*
 * Turns the stored JSON of the natural modes into three result tables. current_modes fetches the
 * document, which the row functions then read from ExportData::modes through stored_list. Each row
 * function writes its cells by position, so its order of calls must match the column list of its
 * table in modes_tables.
 */
#include "export/modes_tables.h"

#include <ostream>

#include "common/project_files.h"
#include "common/result_file.h"

namespace kaldex::exporting {

namespace {

float number_of(const nlohmann::json& v) {
    return static_cast<float>(v.get<double>());
}

// Gives an empty array when the document is null or lacks the key, so the loops over it make no
// rows. The key is checked first because operator[] on a const object needs it to exist, and the
// array is static so that the returned reference stays valid.
const nlohmann::json& stored_list(const ExportData& d, const char* key) {
    static const nlohmann::json kNone = nlohmann::json::array();
    return d.modes.is_object() && d.modes.contains(key) ? d.modes[key] : kNone;
}

void modes(const ExportData& d, RowSink& s) {
    for (const nlohmann::json& m : stored_list(d, "modes")) {
        s.integer(m["mode"].get<long>());
        s.number(number_of(m["period"]));
        s.number(number_of(m["frequency"]));
        s.number(number_of(m["omega"]));
        // Each key holds a pair, X then Y, which fills two neighbouring columns: participation_X
        // and participation_Y, then effective_mass_X and so on.
        for (const char* key : {"participation", "effective_mass", "mass_ratio", "cumulative"}) {
            s.number(number_of(m[key][0]));
            s.number(number_of(m[key][1]));
        }
        s.end_row();
    }
}

void mode_shapes(const ExportData& d, RowSink& s) {
    for (const nlohmann::json& m : stored_list(d, "modes")) {
        const nlohmann::json& joints = m["joints"];
        for (std::size_t j = 0; j < joints.size(); ++j) {
            s.integer(m["mode"].get<long>());
            // The joint number is the position in the list plus one: the first entry is joint 1.
            s.integer(static_cast<long>(j + 1));
            for (int d3 = 0; d3 < 3; ++d3) s.number(number_of(joints[j][d3]));
            s.end_row();
        }
    }
}

void masses(const ExportData& d, RowSink& s) {
    for (const nlohmann::json& m : stored_list(d, "masses")) {
        s.integer(m["joint"].get<long>());
        // The order follows the columns, whose names differ in places: "self" fills self_weight,
        // and "extra_x" fills extra_X.
        for (const char* key : {"mx", "my", "rotational", "self", "loads", "extra_x", "extra_y"}) {
            s.number(number_of(m[key]));
        }
        s.end_row();
    }
}

// Without a stored document the tables are left out altogether, rather than exported with no rows.
bool stored(const ExportData& d) {
    return d.modes.is_object();
}

}  // namespace

nlohmann::json current_modes(const Config& cfg, std::ostream& notes) {
    return current_result("KALDEXXP", modes_file(cfg), input_fingerprint(analysis_inputs(cfg)),
                          kModesUse, notes);
}

// Periods in s, frequencies in Hz, circular frequencies in rad/s, masses in the project's mass
// unit (kgf·s²/m or lb·s²/ft; with --units the tonne or kip·s²/ft), participation factors in its
// square root; shapes without unit.
std::vector<Table> modes_tables() {
    // The false in each entry places the table among the results and not in the model part.
    return {
        {"modes",
         false,
         {{"mode"},
          {"period", Unit::time},
          {"frequency", Unit::frequency},
          {"circular_frequency", Unit::circular_frequency},
          {"participation_X", Unit::mass_root},
          {"participation_Y", Unit::mass_root},
          {"effective_mass_X", Unit::mass},
          {"effective_mass_Y", Unit::mass},
          {"mass_ratio_X"},
          {"mass_ratio_Y"},
          {"cumulative_X"},
          {"cumulative_Y"}},
         modes,
         stored},
        {"mode_shapes",
         false,
         {{"mode"}, {"joint"}, {"dX"}, {"dY"}, {"rotation"}},
         mode_shapes,
         stored},
        {"masses",
         false,
         {{"joint"},
          {"mx", Unit::mass},
          {"my", Unit::mass},
          {"rotational", Unit::rotational_inertia},
          {"self_weight", Unit::mass},
          {"loads", Unit::mass},
          {"extra_X", Unit::mass},
          {"extra_Y", Unit::mass}},
         masses,
         stored},
    };
}

}  // namespace kaldex::exporting
