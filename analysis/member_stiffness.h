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

// The coefficients every stiffness term of a member is made of, where the release rule lives:
// the axial EA/L, the rotational stiffness ee (4EI/L, or 3EI/L with one end released), the
// rotation-to-shear d = 6EI/L^2 (3EI/L^2) and the translation-to-shear b = 12EI/L^3 (3EI/L^3).
// `fj` and `fk` are 0 for a released end (its rotation carries nothing) and 1 otherwise. A member
// released at both ends has no flexural stiffness: I is taken as 0 and both factors stay 1.
struct MemberCoefficients {
    float a = 0, ee = 0, d = 0, b = 0;
    float fj = 1, fk = 1;
};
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
