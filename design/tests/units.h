#pragma once
// Inch-pound quantities of the textbook examples in the library's newtons and millimetres.
#include "design/aci318/code_units.h"

namespace kaldex::aci318::testing {

inline constexpr double kIn = kMmPerInch;
inline constexpr double kKsi = 1000 / kPsiPerMpa;         // MPa
inline constexpr double kKip = 4448.2216152605;           // N
inline constexpr double kKipFt = kKip * 12 * kMmPerInch;  // N·mm

}  // namespace kaldex::aci318::testing
