#pragma once
// Members divided into pieces inside an analysis (so that a member's own deflection shows in a
// second-order or a vibration analysis), without changing the project's numbering: the project's
// joints keep their places, the joints inside members come after them, and every piece knows its
// member and where on it it lies. A member released at both ends (a bar) is never divided; a
// released end stays on the end piece.
#include <vector>

#include "mechanics/frame_model.h"
#include "mechanics/linear_solve.h"
#include "mechanics/load_set.h"

namespace kaldex::mechanics {

struct Piece {
    int member = 0;             // index of the undivided member
    double start = 0, end = 0;  // distances from the member's end J
};

struct DividedModel {
    FrameModel model;           // the pieces are its members
    std::vector<Piece> pieces;  // one per member of `model`
    // Per undivided member: its pieces in order from J to K, and the joints along it (its end
    // J, the joints inside it, its end K) with their distances from J.
    std::vector<std::vector<int>> pieces_of;
    std::vector<std::vector<int>> joints_along;
    std::vector<std::vector<double>> positions_along;
};

// `pieces[m]` pieces for member m (1 or less: not divided).
DividedModel divide_members(const FrameModel& model, const std::vector<int>& pieces);
// Every member (but the bars) into `pieces` pieces.
DividedModel divide_members(const FrameModel& model, int pieces);

// The loads of the undivided model carried onto the pieces: joint loads where they were, line
// loads cut at the piece ends, point loads on the piece they fall in (one at a piece end goes to
// the piece before it, a load at J to the first), thermal strain and curvature on every piece.
LoadSet divided_loads(const DividedModel& divided, const LoadSet& loads);

// A first-order result on the pieces gathered back onto the undivided model: the project's
// joints' displacements and reactions, each member's end actions from its end pieces' ends.
FirstOrder gathered(const DividedModel& divided, const FrameModel& original,
                    const FirstOrder& on_pieces);

}  // namespace kaldex::mechanics
