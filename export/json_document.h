#pragma once
// The JSON form of an export: one document with the model as entered ("input", the document
// the importer reads back), the model's tables (project, units, geometry, sections, loads as
// member actions) and every result table, each table an array of objects keyed by the CSV column
// names (without their units, which the document's "units" object gives). A blank cell is left out.
#include <filesystem>
#include <optional>
#include <ostream>

#include "exchange/project_model.h"
#include "export/tables.h"

namespace kaldex::exporting {

// Writes the document as kaldex.json into `folder` (which exists), with the model as entered
// when there is one the importer would take (importable_input). Throws WriteError. The
// tables are written row by row as they are made (one object a line), so that the large result
// tables are never held as a document in memory.
void write_json_file(const ExportData& d, const ProjectModel* input,
                     const std::filesystem::path& folder);

// The project as entered, or nothing when the entry screens would refuse it (a name longer than
// their field, a test beam of one member): the importer could not read it back, so the export
// leaves "input" out and says why in one line on `notes`.
std::optional<ProjectModel> importable_input(const Config& cfg, std::ostream& notes);

}  // namespace kaldex::exporting
