#pragma once
// What the loads of one case must satisfy before they are stored: the limits of the load files
// and the rules the load screens apply (members that may share a group, the records a group of
// horizontal, vertical or inclined members produces, positions within the projected length).
// Pure functions over the model; faults name their place as a path ("loads.DEAD.records[2]").
#include <cstddef>
#include <string>
#include <vector>

#include "frame_checks.h"
#include "geometry.h"
#include "loads.h"

namespace kaldex {

// The rules of the member-load fields, one decision each: the load screens refuse a typed value
// that fails one (with their own bell), the importers name the field. `lp` is the length the
// loads are placed along (the group's first member projected for the record's direction).
// A distributed load needs an intensity at one end at least.
constexpr bool intensities_given(float w1, float w2) {
    return w1 != 0 || w2 != 0;
}
constexpr bool start_within(float a, float lp) {
    return a >= 0 && a < lp;
}
constexpr bool end_within(float b, float lp) {
    return b <= lp;
}
constexpr bool end_after_start(float a, float b) {
    return b > a;
}
constexpr bool position_within(float position, float lp) {
    return position >= 0 && position <= lp;
}
// A part of projected length 0 (the horizontal-load part of a member with cosine -1) takes no
// loads: every position on it would be refused or would divide by zero later.
constexpr bool loads_fit(std::size_t count, float lp) {
    return count == 0 || lp > 0;
}
constexpr bool thermal_load_given(float uniform, float gradient) {
    return uniform != 0 || gradient != 0;
}
// A member joins a thermal group when the group has no gradient or the member has the first
// member's section type (the gradient's effect depends on the section's height).
constexpr bool may_join_thermal(float gradient, int section, int first_section) {
    return gradient == 0 || section == first_section;
}

// The loads of case `case_index` against the frame `g`, whose derived values (lengths,
// cosines) must be in place. `path` is where the case stands in the model ("loads.DEAD").
std::vector<ModelFault> load_faults(const Geometry& g, int case_index, const LoadFile& lf,
                                    const std::string& path);

// The loaded-member list of PUNT.DAT: absolute member numbers in the order they first appear.
std::vector<int> loaded_members(const LoadFile& lf);

}  // namespace kaldex
