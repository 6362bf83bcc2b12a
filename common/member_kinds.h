#pragma once
// Beam or column: which rules a member is designed by and which stiffness reduction a design
// analysis gives it. By default the envelope design's limit-angle rule decides (a member within
// the limit angle of the horizontal is a beam); the project's settings may name the kind of any
// member.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"

namespace kaldex {

enum class MemberKind { beam, column };

std::string_view member_kind_name(MemberKind kind);  // "beam", "column"

// The limit-angle rule of the envelope design, with its rounding (the cosines are compared to
// three decimals after lifting both by 0.005): true for a beam.
bool is_beam(float cos_alpha, float limit_angle);

// The kind of every member (member m at index m-1): `overrides` (by member number) where given,
// else the limit-angle rule; a limit angle of 0 (no design data) counts as 45 degrees, so that a
// frame without design data still tells its beams from its columns.
std::vector<MemberKind> member_kinds(const Geometry& g, float limit_angle,
                                     const std::map<int, MemberKind>& overrides);

}  // namespace kaldex
