#pragma once
// The tables of the natural modes, from the stored B:MODES.DAT: "modes" (periods, frequencies,
// participation, effective masses and their shares), "mode_shapes" (every mode at every joint,
// scaled to a largest translation of 1) and "masses" (each joint's masses and where they come
// from). Only a current result is exported; without one the tables are left out (a stale one
// with a line saying why).
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/config.h"
#include "export/tables.h"

namespace kaldex::exporting {

// The stored modes when current, else null (with a note on `notes` for a stale one).
nlohmann::json current_modes(const Config& cfg, std::ostream& notes);

std::vector<Table> modes_tables();

}  // namespace kaldex::exporting
