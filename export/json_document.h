#pragma once
// The JSON form of an export: one document with the model (project, units, geometry, sections,
// loads) and every result table, each table an array of objects keyed by the CSV column names
// (without their units, which the document's "units" object gives). A blank cell is left out.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "export/tables.h"

namespace kaldex::exporting {

nlohmann::ordered_json json_document(const ExportData& d);
// Writes the document as kaldex.json into `folder` (which exists). Throws WriteError.
void write_json_file(const ExportData& d, const std::filesystem::path& folder);

}  // namespace kaldex::exporting
