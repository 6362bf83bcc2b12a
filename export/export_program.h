#pragma once
// The export program: reads the project in its folder, computes the station layer and writes
// the CSV tables or the JSON document into a folder of their own, replaced whole.
#include <filesystem>
#include <iosfwd>
#include <string>

#include "common/program.h"
#include "common/units.h"

namespace kaldex::exporting {

enum class Format { csv, json };

struct ExportOptions {
    Format format = Format::csv;
    // Folder that holds one folder per format (csv/, json/); empty: export/ beside KALDEX.INF.
    std::filesystem::path out;
    // The units of the CSV tables; the JSON document and its model stay in the project's.
    UnitChoice units = UnitChoice::project;
};

// Exports the project of `cfg`; returns the folder written. Cases without results and
// combinations that cannot be formed are named on `notes`, one line each. A damaged file is a
// DataError, a failed write a WriteError; either leaves the previous export as it was.
std::filesystem::path export_project(const Config& cfg, const ExportOptions& o,
                                     std::ostream& notes);

// The program's work over its environment; ends the session (no hand-over).
ProgramName export_program(Environment& env, const ExportOptions& o);

}  // namespace kaldex::exporting
