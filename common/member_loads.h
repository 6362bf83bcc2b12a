#pragma once
// The member loads of one load case as they act on each member, in member axes (x from end J to
// end K, y turned 90 degrees counter-clockwise), forces on the member: the load file's records
// turned onto their members with the placement and mirroring rules of the fixed-end actions, so
// that anything computed from these loads and the stored end-actions is in equilibrium with them.
#include <vector>

#include "geometry.h"
#include "loads.h"

namespace kaldex {

// The loads are held in the precision of `Real`: float as the load files and the stored results
// have them, double in the mechanics layer.

// A distributed load varying linearly from x1 to x2 (x1 < x2, distances along the member from
// end J): intensities per unit length of the member, axial qx and transverse qy.
template <class Real>
struct BasicLineLoad {
    Real x1 = 0, x2 = 0;
    Real qx1 = 0, qx2 = 0;  // at x1 and at x2
    Real qy1 = 0, qy2 = 0;
};

// A concentrated force at distance x from end J, components px (axial) and py (transverse).
template <class Real>
struct BasicPointLoad {
    Real x = 0;
    Real px = 0, py = 0;
};

// Everything one case applies to one member. The thermal part is the free deformation of the
// temperature case: strain alpha*Tu and curvature -alpha*Tg (the sign of a mirrored entry
// included), which the fixed-end actions restrain.
template <class Real>
struct BasicMemberLoads {
    std::vector<BasicLineLoad<Real>> lines;
    std::vector<BasicPointLoad<Real>> points;
    Real thermal_strain = 0;
    Real thermal_curvature = 0;  // per length unit; positive bends the +y side concave
    bool empty() const {
        return lines.empty() && points.empty() && thermal_strain == 0 && thermal_curvature == 0;
    }
};

using MemberLineLoad = BasicLineLoad<float>;
using MemberPointLoad = BasicPointLoad<float>;
using MemberLoads = BasicMemberLoads<float>;

// The loads of every member (member m at index m-1) under the records of one case, read in file
// order: a vertical-load record replaces what the member carried, its horizontal partner adds,
// a temperature record replaces; a record that cannot load the member (its own direction cosine
// is zero) leaves it as it was, as in the analysis.
std::vector<MemberLoads> member_loads(const Geometry& g,
                                      const std::vector<LoadGroupRecord>& records,
                                      bool temperature);

}  // namespace kaldex
