#pragma once
// The rest of a project in its model file: the envelope design data and the load combinations
// of ENVELOPE.INF (records 1 to 31), and the typed side file B:SETTINGS.DAT (the kind of a
// member where the limit-angle rule would give the other, the second-order settings, the
// masses of the modes, the design data for ACI 318-19). In the model:
//   "envelope_design": {"fc": 210, "fy": 4200, "cover": 5, "limit_angle": 30, "mode": "D"}
//       f'c and fy in kg/cm² (lb/in²), the cover in cm (in), the limit angle in degrees (a
//       member within it of the horizontal is a beam), mode "D" designs, "E" envelopes only;
//   "combinations": [{"DEAD": 1.4, "LIVE": 1.7}, ...]  C1, C2, ... in order, at most 30, a
//       factor per case code (absent: 0; {} keeps a place empty); without envelope_design,
//       record 1 is left zero, as before the design data are entered;
//   "member_kinds": {"7": "column"}, "second_order": {...}, "masses": {...}, "design": {...}
//       the subjects of B:SETTINGS.DAT as that file holds them (common/project_settings.h).
// The import writes them with the geometry and the loads as one set (ENVELOPE.INF with its
// record 32 cleared: nothing is integrated yet), the export's "input" carries them back.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/envelope_files.h"
#include "common/file_set.h"
#include "common/project_settings.h"

namespace kaldex {

struct ModelProject {
    std::optional<EnvelopeData> design_data;   // record 1
    std::vector<EnvelopeRecord> combinations;  // records 2, 3, ...: C1, C2, ...
    ProjectSettings settings;
    bool has_envelope() const { return design_data.has_value() || !combinations.empty(); }
};

// Unknown keys of "envelope_design" and of each combination, for the model's key check (the
// settings subjects are checked by their own readers).
void model_project_key_faults(const nlohmann::json& model, std::vector<std::string>& faults);

// The parts of the model; a fault is a DataError "source: path: fault".
ModelProject read_model_project(const nlohmann::json& model, const std::string& source);

// Checks the settings against the frame (member numbers up to `members`) and each subject with
// its typed reader, as the analyses will read them: a fault is a DataError naming `source`.
void check_model_project(const ModelProject& p, int members, UnitSystem units,
                         const std::string& source);

// Adds ENVELOPE.INF (when the model has design data or combinations) and B:SETTINGS.DAT (or its
// removal, for a model without settings) to the set of the new project.
void add_project_files(FileSet& set, const Config& cfg, const ModelProject& p);

// The project's stored parts, for the export's "input".
ModelProject stored_project(const Config& cfg, int members);

// The parts as the model's keys, added to `doc`.
void add_project_json(const ModelProject& p, nlohmann::json& doc);

}  // namespace kaldex
