#pragma once
// The stiffness matrix of one member in global axes and its assembly into the band.
#include <array>

#include "analysis/band_store.h"
#include "analysis/band_window.h"
#include "common/geometry.h"

namespace kaldex::analysis {

// 6 x 6 in global axes, ordered X, Y, rotation at end J, then at end K. Only the 21 terms on
// and above the diagonal are formed: k[i][j] for i <= j (from 0).
struct MemberStiffness {
    float k[6][6] = {};
};

// The coefficients of the member's terms by the one release rule (common/geometry.h), in float.
using MemberCoefficients = kaldex::MemberCoefficients<float>;
// E per m^2 (or ft^2), that is already multiplied by the units factor.
MemberCoefficients member_coefficients(const Member& m, float e);

// The member's terms from its coefficients (member_coefficients).
MemberStiffness member_stiffness(const Member& m, float e);

// Restraint code of every degree of freedom (3j-2, 3j-1, 3j at index 3j-3 .. 3j-1): 1 fixed.
std::vector<int> restraint_codes(const Geometry& g);

// The six degrees of freedom of a member (from 1): X, Y, rotation of JJ, then of JK.
std::array<int, 6> member_freedoms(const Member& m);

// Adds the member's terms between free degrees of freedom to the band: rows in the band area
// directly, rows past it through the store's element-update view, a run of pairs per read and
// write. `equation[p - 1]` is the equation number of freedom p; numbers above NF are restrained.
// Throws std::invalid_argument when a pair of the member's equations lies outside the
// half-bandwidth (the band's width is worked out from the same members, so this is a fault of
// the caller, not of the data).
void assemble_member(const MemberStiffness& k, const std::array<int, 6>& freedoms,
                     const std::vector<int>& equation, BandWindow& band, RowStore* disk_rows);

}  // namespace kaldex::analysis
