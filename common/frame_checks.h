#pragma once
// What a frame must satisfy before it is stored: the limits of the suite and the rules the
// geometry entry screens apply field by field, plus the faults the verifier lists. Pure
// functions over the model; each fault names where it is, as a path into the model
// ("members[3].jk") and a text ("joint 9 does not exist"), so that a screen, an importer or a
// script can say it in its own terms.
#include <optional>
#include <string>
#include <vector>

#include "geometry.h"

namespace kaldex {

struct ModelFault {
    std::string path;  // members[3].jk: index from 0 into the model's lists
    std::string text;
    std::string line() const { return path.empty() ? text : path + ": " + text; }
};

// Paths used for the frame, in model order: "project.name", "project.date", "modulus",
// "thermal_coefficient", "joints[i]", "restraints[k]", "sections[t]" (rectangular types first),
// "members[i]", "pinned[k]".
inline constexpr int kMaxNameLength = 60;
inline constexpr int kMaxDateLength = 22;
// Band storage holds members whose end joints differ by at most this much (half-bandwidth 99).
inline constexpr int kMaxJointDifference = 32;

// The suite's half-bandwidth rule: members whose end joints differ by at most `widest` fit a
// band of 3 * widest + 3 (three degrees of freedom a joint).
constexpr int half_bandwidth_for(int widest) {
    return 3 * widest + 3;
}
// The rules of the entry fields, one decision each: the entry screens refuse a typed value that
// fails one (with their own bell and texts), the importers name the field.
constexpr bool member_count_allowed(int nm) {
    return nm >= 2 && nm <= kMaxMembers;
}
constexpr bool joint_count_allowed(int nj) {
    return nj >= 3 && nj <= kMaxJoints;
}
// The particular-data row across its counts: at most one joint more than members, and no more
// restrained joints than joints.
constexpr bool counts_agree(int nm, int nj, int nr) {
    return nm + 1 >= nj && nj >= nr;
}
// Rectangular and other section types together: at least one, at most one a member.
constexpr bool section_types_agree(int nrs, int nos, int nm) {
    return nrs + nos >= 1 && nrs + nos <= nm;
}
// A joint, member or section type number among `count` of them.
constexpr bool numbered(int n, int count) {
    return n >= 1 && n <= count;
}
// The modulus and the section sizes (B, H, inertia, area).
bool positive_value(float v);
bool thermal_coefficient_allowed(float v);

// The widest |JK - JJ| of the members and the half-bandwidth it gives.
int widest_joint_difference(const std::vector<Member>& members);
int half_bandwidth(const std::vector<Member>& members);

// The entered data: counts against the limits, numbers against the counts, values against the
// rules of their fields. The derived values of `g` are not looked at.
std::vector<ModelFault> entry_faults(const Geometry& g);

// The verifier's checks, one at a time, for a frame that passed the entry rules (the verifier
// prints what each found in its own words).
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

// Everything the checks above find, as faults; and a frame in more than one piece, which
// nothing in the suite would catch before the factorization.
std::vector<ModelFault> frame_faults(const Geometry& g);

}  // namespace kaldex
