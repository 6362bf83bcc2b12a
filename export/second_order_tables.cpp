/*
 * Turns the stored JSON of the second-order analysis into six result tables. The tables of
 * displacements, end actions, reactions and stations go through each_state, which visits the
 * combinations that have second-order results, while the summary and the buckling modes go through
 * the whole list of combinations. The row functions read ExportData::second_order without checking
 * that it is there, so stored must have accepted the data before they run. Cells are matched to
 * columns by position.
 */
#include "export/second_order_tables.h"

#include <ostream>

#include "common/project_files.h"
#include "common/result_file.h"

namespace kaldex::exporting {

namespace {

float number_of(const nlohmann::json& v) {
    return static_cast<float>(v.get<double>());
}

// at() throws when the document is null or has no such key.
const nlohmann::json& combinations(const ExportData& d) {
    return d.second_order.at("combinations");
}

// The combinations with second-order results, and the state of each named.
template <class Row>
void each_state(const ExportData& d, const char* key, Row row) {
    // Calls row with the combination's name, the item's number and its values. Numbers are list
    // positions plus one, so the first entry is joint or member 1. A combination without
    // "second_order" adds no rows here, though summary still lists it.
    for (const nlohmann::json& c : combinations(d)) {
        if (!c.contains("second_order")) continue;
        const std::string name = c["name"].get<std::string>();
        const nlohmann::json& list = c["second_order"][key];
        for (std::size_t i = 0; i < list.size(); ++i) row(name, static_cast<long>(i) + 1, list[i]);
    }
}

// A list of stored numbers, read as the first-order tables hold theirs.
std::vector<float> numbers(const nlohmann::json& values) {
    std::vector<float> v;
    for (const nlohmann::json& x : values) v.push_back(number_of(x));
    return v;
}

// One row per item of each state's list: the combination, the item's number, its values.
void numbered_rows(const ExportData& d, RowSink& s, const char* key) {
    each_state(d, key, [&](const std::string& name, long item, const nlohmann::json& v) {
        // The vector is a temporary that lasts until numbered_row returns.
        numbered_row(s, name, item, numbers(v));
    });
}

void displacements(const ExportData& d, RowSink& s) {
    numbered_rows(d, s, "displacements");
}

void end_actions(const ExportData& d, RowSink& s) {
    numbered_rows(d, s, "end_actions");
}

// Keeps the entries of joints that have a restraint. The rows follow the stored list, and a joint
// named in several restraints still gets one row.
void reactions(const ExportData& d, RowSink& s) {
    const auto& restraints = d.project.geometry.restraints;
    each_state(d, "reactions", [&](const std::string& name, long joint, const nlohmann::json& v) {
        bool supported = false;
        for (const Restraint& r : restraints) supported = supported || r.joint == joint;
        if (supported) numbered_row(s, name, joint, numbers(v));
    });
}

// Each station is an array with x first and then five values, for the columns N, V, M, dX and dY.
// The point column lies between x and N, which is why its text is written before the loop; it is
// "grid" on every row.
void stations(const ExportData& d, RowSink& s) {
    each_state(d, "stations",
               [&](const std::string& name, long member, const nlohmann::json& along) {
                   for (const nlohmann::json& v : along) {
                       s.text(name);
                       s.integer(member);
                       s.number(number_of(v[0]));
                       s.text("grid");
                       for (int i = 1; i < 6; ++i) s.number(number_of(v[i]));
                       s.end_row();
                   }
               });
}

// An empty "fault" means that the combination has results. Otherwise the iterations, both sways
// and the moment ratio are left blank, each with its own blank() so that later cells stay under
// their headings.
void summary(const ExportData& d, RowSink& s) {
    const std::string stiffness = d.second_order.at("stiffness").get<std::string>();
    for (const nlohmann::json& c : combinations(d)) {
        s.text(c["name"].get<std::string>());
        const bool found = c["fault"].get<std::string>().empty();
        if (found) {
            s.integer(c["iterations"].get<long>());
        } else {
            s.blank();
        }
        s.text(stiffness);
        if (found) {
            s.number(number_of(c["sway"]));
            s.number(number_of(c["first_order_sway"]));
            s.number(number_of(c["moment_ratio"]));
        } else {
            s.blank();
            s.blank();
            s.blank();
        }
        // Tested apart from the fault, so a combination without results can still show its
        // critical load factor, and one with results can lack it.
        if (c["critical_load_factor"].is_null()) {
            s.blank();
        } else {
            s.number(number_of(c["critical_load_factor"]));
        }
        s.text(c["fault"].get<std::string>());
        s.end_row();
    }
}

// Does not look at the fault. An empty or null mode has size zero and gives no rows, but the key
// itself must exist, as operator[] on a const object requires.
void buckling_modes(const ExportData& d, RowSink& s) {
    for (const nlohmann::json& c : combinations(d)) {
        const nlohmann::json& mode = c["buckling_mode"];
        for (std::size_t j = 0; j < mode.size(); ++j) {
            numbered_row(s, c["name"].get<std::string>(), static_cast<long>(j) + 1,
                         numbers(mode[j]));
        }
    }
}

// A null document leaves all six tables out of the export.
bool stored(const ExportData& d) {
    return d.second_order.is_object();
}

}  // namespace

nlohmann::json current_second_order(const Config& cfg, std::ostream& notes) {
    return current_result("KALDEXXP", second_order_file(cfg),
                          input_fingerprint(analysis_inputs(cfg)), kSecondOrderUse, notes);
}

// Lengths, forces and moments in the project's units, as the first-order tables; the
// sway is the largest horizontal displacement of a joint, the moment ratio the largest over
// the members of max |M| in second order to max |M| in first order.
std::vector<Table> second_order_tables() {
    // The first four tables take their columns from the functions that the first-order tables use,
    // with "combination" in place of "case" as the first heading, so a change to those columns
    // affects both.
    return {
        {"second_order_displacements", false, displacement_columns("combination"), displacements,
         stored},
        {"second_order_end_actions", false, end_action_columns("combination"), end_actions, stored},
        {"second_order_reactions", false, reaction_columns("combination"), reactions, stored},
        {"second_order_stations", false, station_columns("combination"), stations, stored},
        {"second_order_summary",
         false,
         {{"combination"},
          {"iterations"},
          {"stiffness"},
          {"sway", Unit::length},
          {"first_order_sway", Unit::length},
          {"moment_ratio"},
          {"critical_load_factor"},
          {"fault"}},
         summary,
         stored},
        {"buckling_modes",
         false,
         {{"combination"}, {"joint"}, {"dX"}, {"dY"}, {"rotation"}},
         buckling_modes,
         stored},
    };
}

}  // namespace kaldex::exporting
