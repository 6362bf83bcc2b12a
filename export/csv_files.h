#pragma once
// The CSV form of an export: one RFC 4180 file per table, the first row the column names with
// their units in brackets.
#include <filesystem>
#include <string>

#include "export/tables.h"

namespace kaldex::exporting {

// The text of one table (CRLF line ends, as RFC 4180 has them).
std::string csv_text(const Table& t, const ExportData& d);
// Writes every table as NAME.csv into `folder` (which exists). Throws WriteError.
void write_csv_files(const ExportData& d, const std::filesystem::path& folder);

}  // namespace kaldex::exporting
