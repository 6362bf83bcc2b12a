#pragma once
// Values along the project's members from a state on their pieces: at the quarter points of
// every piece and at the member's end K. N, V and M by the statics of each piece and its loads
// (post/stations), the displacements of the piece's own deflected shape; in a second-order
// state the moment of the axial force on the deflection inside the piece, N·(v(x) − v(J)), is
// added, so that a member's second-order moment includes N·v(x) along it.
#include <vector>

#include "second_order/combination_analysis.h"
#include "second_order/element_frame.h"

namespace kaldex::second_order {

std::vector<std::vector<StationValue>> member_stations(const DividedFrame& f,
                                                       const mechanics::FrameState& s,
                                                       bool second_order);

}  // namespace kaldex::second_order
