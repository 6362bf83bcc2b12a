#pragma once
// The CSV form of an export: one RFC 4180 file per table, the first row the column names with
// their units in brackets.
#include <filesystem>

#include "common/units.h"
#include "export/tables.h"

namespace kaldex::exporting {

// Writes every table as NAME.csv into `folder` (which exists), with CRLF line ends as RFC 4180
// has them. Throws WriteError.
// The numbers are in `units` (the project's by default), the headings name them.
void write_csv_files(const ExportData& d, const std::filesystem::path& folder,
                     UnitChoice units = UnitChoice::project);

}  // namespace kaldex::exporting
