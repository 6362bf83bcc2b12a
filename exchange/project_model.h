#pragma once
// A whole project as data: the frame as entered and the loads of each case, the form the
// importers build before anything is written.
#include <array>
#include <optional>

#include "common/files.h"
#include "common/geometry.h"
#include "common/load_cases.h"
#include "common/loads.h"
#include "model_loads.h"
#include "model_project.h"

namespace kaldex {

struct ProjectModel {
    UnitSystem units = UnitSystem::metric;
    Geometry geometry;  // entered data; the derived values are computed before writing
    std::array<std::optional<LoadFile>, kCases + 1> cases;  // index 1..6; empty: not entered
    // The loads as engineers write them, turned into records of `cases` by the importer once the
    // frame is known (load_conversion.h); never written back, since the records carry them.
    ModelLoads flat_loads;
    // ENVELOPE.INF's design data and combinations, B:SETTINGS.DAT (model_project.h).
    ModelProject project;
};

}  // namespace kaldex
