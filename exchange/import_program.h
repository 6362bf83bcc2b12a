#pragma once
// KALDEXMI: a project from a JSON model or a DXF drawing. The model is read and checked whole
// (the limits and entry rules of the suite, the verifier's faults); only then, after a Y/N
// question when the project already holds a frame or loads (or with --force), the geometry, the
// load files of every case and the emptied result files are replaced as one set.
#include <filesystem>
#include <optional>
#include <string>

#include "common/program.h"

namespace kaldex {

struct ImportRequest {
    std::filesystem::path model;      // MODEL.json or FRAME.dxf
    bool force = false;               // replace an existing project without asking
    bool renumber = false;            // JSON: number the joints for a narrow band
    bool split = false;               // DXF: split lines where others end on them or cross them
    std::optional<double> tolerance;  // DXF: in drawing units (default 1 mm)
    std::string units;                // DXF: m, cm, mm, ft or in instead of $INSUNITS
    std::optional<std::filesystem::path> side_model;  // DXF: material, names and loads (JSON)
};

// Hands over to no program. Refusals are DataErrors of one line.
ProgramName model_import(Environment& env, const ImportRequest& request);

// The numbering map written beside the project after a drawing is imported.
inline constexpr const char* kNumberingMapName = "IMPORT.MAP";

}  // namespace kaldex
