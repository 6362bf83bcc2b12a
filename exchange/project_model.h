#pragma once
// A whole project as data: the frame as entered and the loads of each case, the form the
// importers build before anything is written.
#include <array>
#include <optional>

#include "common/files.h"
#include "common/geometry.h"
#include "common/load_cases.h"
#include "common/loads.h"

namespace kaldex {

struct ProjectModel {
    UnitSystem units = UnitSystem::metric;
    Geometry geometry;  // entered data; the derived values are computed before writing
    std::array<std::optional<LoadFile>, kCases + 1> cases;  // index 1..6; empty: not entered
};

}  // namespace kaldex
