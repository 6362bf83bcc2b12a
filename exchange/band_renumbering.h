#pragma once
// Joint numbers that keep the stiffness band narrow: the suite's half-bandwidth is
// 3 * (largest |JK - JJ| of the members) + 3, so the numbering that matters is the one that
// keeps every member's two end numbers close.
#include <utility>
#include <vector>

namespace kaldex {

using EndJoints = std::pair<int, int>;  // JJ, JK

// The suite's half-bandwidth of a member list.
int half_bandwidth_of(const std::vector<EndJoints>& members);

using JointPlace = std::pair<double, double>;  // X, Y

// new_number[j] for joints 1..nj (index 0 unused): the narrowest band of reverse Cuthill-McKee
// (from a pseudo-peripheral joint of each piece, also from the lowest-degree joints of its
// farthest level) and, when the joints' places are given (index j-1), of numbering the joints
// column by column and row by row, which is what a regular frame of many bays or storeys needs
// (Cuthill-McKee runs along a grid's diagonals, nearly doubling its band). Never wider than the
// numbering given.
std::vector<int> band_reducing_numbers(int nj, const std::vector<EndJoints>& members,
                                       const std::vector<JointPlace>& places = {});

}  // namespace kaldex
