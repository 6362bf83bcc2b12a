#pragma once
// Fixed-end actions of a member under the loads of one load record: distributed and point loads
// converted onto the member, the fixed-fixed end moments, the release rule, and the placement
// of the working ends onto ends J and K.
#include <optional>

#include "common/geometry.h"
#include "common/loads.h"
#include "common/results.h"

namespace kaldex::analysis {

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

// How the two end moments handed to release_end_moments are counted.
enum class EndMoments {
    // Both anticlockwise on the member, as in member axes (the thermal actions).
    same_sense,
    // As the fixed-end moment formulas of a loaded span give them: mj anticlockwise, mk
    // clockwise, so that both come out positive under a load across the span (the mechanical
    // loads).
    opposite_senses,
};

// The release rule: a released end keeps no moment. The moment that frees it, the negative of
// its own, reaches the other end with the carry-over factor 1/2 of a prismatic member: the other
// end gains -M/2 when both are counted in the same sense, which is +M/2 when they are counted in
// opposite senses. Both ends released: no moment at either.
void release_end_moments(float& mj, float& mk, bool released_j, bool released_k,
                         EndMoments counted);

void add_distributed_load(WorkingActions& acc, const WorkingMember& w, const DistributedLoad& load);
void add_point_load(WorkingActions& acc, const WorkingMember& w, const PointLoad& load);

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

}  // namespace kaldex::analysis
