#pragma once
// The JSON form of an export: one document with the model (project, units, geometry, sections,
// loads) and every result table, each table an array of objects keyed by the CSV column names
// (without their units, which the document's "units" object gives). A blank cell is left out.
#include <filesystem>

#include "export/tables.h"

namespace kaldex::exporting {

// Writes the document as kaldex.json into `folder` (which exists). Throws WriteError. The
// tables are written row by row as they are made (one object a line), so that the large result
// tables are never held as a document in memory.
void write_json_file(const ExportData& d, const std::filesystem::path& folder);

}  // namespace kaldex::exporting
