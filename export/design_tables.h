#pragma once
// The tables of the design to ACI 318-19, from the stored B:DESIGN.DAT: "design_beams" (each
// beam at each station under each load set: Mu, the steel required and provided at both faces
// with the bars, φMn, Vu, φVc, the stirrup spacing, the status), "design_columns" (each demand
// of each column: Pu, Mu, the strength on the demand's ray, the utilisation, the bars, the
// status) and "deflection_checks". Only a current result is exported; without one the tables
// are left out (a stale one with a line saying why). The design keeps its numbers in its own
// units (SI or US); the tables give them in the export's, as every other table.
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/config.h"
#include "export/tables.h"

namespace kaldex::exporting {

// The stored design when current, else null (with a note on `notes` for a stale one).
nlohmann::json current_design(const Config& cfg, std::ostream& notes);

std::vector<Table> design_tables();

}  // namespace kaldex::exporting
