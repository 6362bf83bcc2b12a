#pragma once
// A column of 4 m standing on a fixed foot (joint 1 at the origin, joint 2 at its top), of one
// member of area 0.01 m² and inertia 1e-4 m⁴: the cantilever the mode and second-order
// pictures are read back on.
#include "common/geometry.h"

namespace kaldex::drawings::test {

Geometry cantilever_column();

}  // namespace kaldex::drawings::test
