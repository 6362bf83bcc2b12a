#pragma once
// Fixed-end actions of a member under the loads of one load record: distributed and point loads
// converted onto the member, the fixed-fixed end moments, the release rule, and the placement
// of the working ends onto ends J and K.
#include <optional>

#include "common/geometry.h"
#include "common/loads.h"
#include "common/results.h"

namespace kaldex {

// A member seen from the working start of a load record: the end with the smaller X for a
// vertical-load record, the smaller Y for a horizontal-load record (end J when equal).
struct WorkingMember {
    float length = 1;
    float ca = 1, sa = 0;                               // direction cosines from the working start
    bool horizontal = false;                            // a horizontal-load record
    bool released_start = false, released_end = false;  // where the release rule acts
};

// Actions of the fixed ends on the member in working axes: axial, shear, moment at the working
// start, then at the working end.
struct WorkingActions {
    float ns = 0, vs = 0, ms = 0, ne = 0, ve = 0, me = 0;
};

void add_distributed_load(WorkingActions& acc, const WorkingMember& w, const DistributedLoad& load);
void add_point_load(WorkingActions& acc, const WorkingMember& w, const PointLoad& load);

// The joints and release flags of a member.
struct MemberEnds {
    Joint j, k;
    bool released_j = false, released_k = false;
};
MemberEnds member_ends(const Geometry& g, int m);

// FE1..FE6 in member axes of a member (entry > 0) or of its mirror image (entry < 0) under the
// loads of one mechanical record. std::nullopt when the record cannot load the member: its
// direction cosine in the record's own direction is zero (a horizontal-load record on a
// horizontal member), so its positions have no length to be measured on.
std::optional<SixValues> record_actions(const LoadGroupRecord& record, int entry,
                                        const MemberEnds& ends);

// Fixed-end actions of a uniform temperature change Tu and a gradient Tg across the depth.
// e is per m^2 (or ft^2); a mirrored entry changes the sign of all six values.
SixValues thermal_actions(const ThermalLoad& t, float e, float alpha, float area, float inertia,
                          const MemberEnds& ends, bool mirrored);

}  // namespace kaldex
