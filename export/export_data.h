#pragma once
// What an export holds, computed once from the project's files and shared by every format:
// the project as read, the station tables of every analysed case, the combined tables and the
// envelopes of the usable combinations, the equilibrium check of every case and the check of
// the envelope report's design values.
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "common/project_results.h"
#include "export/import_map.h"
#include "post/design_check.h"
#include "post/envelopes.h"
#include "post/equilibrium.h"
#include "post/project_stations.h"

namespace kaldex::exporting {

struct ExportData {
    ProjectResults project;
    // Per analysed case (in the order of project.cases), per member (index m-1).
    std::vector<std::vector<std::vector<post::StationValues>>> case_stations;
    std::vector<Combination> used_combinations;  // those entering the combined tables
    std::vector<post::CombinedMember> combined;  // per member (index m-1)
    std::vector<std::vector<post::EnvelopeStation>> envelopes;  // per member (index m-1)
    std::vector<post::EquilibriumCheck> equilibrium;            // per analysed case
    // The envelope report's design values below the exact envelope.
    std::vector<post::DesignShortfall> design_check;
    nlohmann::json modes;                 // B:MODES.DAT when current (modes_tables.h), else null
    nlohmann::json second_order;          // B:SECORDER.DAT when current (second_order_tables.h)
    nlohmann::json design;                // B:DESIGN.DAT when current (design_tables.h)
    std::optional<SourceIds> source_ids;  // IMPORT.MAP when current (import_map.h)
};

ExportData export_data(ProjectResults project);

}  // namespace kaldex::exporting
