#pragma once
// The faults of a frame that the entry screens cannot catch row by row and that would make the
// stiffness analysis fail or mean nothing. Each check lists what it found; the verifier prints it.
#include <optional>
#include <vector>

#include "common/geometry.h"

namespace kaldex::geometry {

// Band storage of the stiffness matrix holds members whose ends differ by at most this much.
inline constexpr int kWidestMemberSpan = 32;

struct MemberSpan {
    int member = 0;      // first member with the widest span
    int difference = 0;  // |JJ - JK|
};
// The widest member when it is too wide for the band storage, else nothing.
std::optional<MemberSpan> too_wide_member(const Geometry& g);

// Groups of joints at the same place (coordinates rounded to three decimals): each group is
// the first joint followed by every later joint at its place. A joint in a group starts none.
std::vector<std::vector<int>> superimposed_joints(const Geometry& g);

// Member ends arriving at each joint (index = joint number, index 0 unused).
std::vector<int> member_ends_per_joint(const Geometry& g);
// Joints that no member reaches. Their count is set to 1000 so that the release check, which
// continues from the same counts, passes them by.
std::vector<int> joints_without_members(std::vector<int>& counts);
// Joints where nothing holds the rotation: every member end there is pinned and the joint's
// rotation is free. Starts from the counts left by joints_without_members.
std::vector<int> superfluous_releases(const Geometry& g, std::vector<int> counts);

// Groups of members with the same two end joints, in either direction (as superimposed_joints).
std::vector<std::vector<int>> superimposed_members(const Geometry& g);

}  // namespace kaldex::geometry
