#pragma once
// The tables of the second-order analysis, from the stored B:SECORDER.DAT:
// "second_order_displacements", "second_order_end_actions", "second_order_reactions",
// "second_order_stations" (the columns of "stations", combination first), "second_order_summary"
// (one row per combination: iterations, stiffness, largest displacement, largest moment ratio,
// critical load factor, or why it has no results) and "buckling_modes" (each combination's
// mode at every joint, largest translation 1). Only a current result is exported; without one
// the tables are left out (a stale one with a line saying why).
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/config.h"
#include "export/tables.h"

namespace kaldex::exporting {

// The stored second order when current, else null (with a note on `notes` for a stale one).
nlohmann::json current_second_order(const Config& cfg, std::ostream& notes);

std::vector<Table> second_order_tables();

}  // namespace kaldex::exporting
