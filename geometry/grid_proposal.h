#pragma once
// Coordinates proposed while the joints of a new frame are typed. The engineer usually types a
// regular frame column by column (equal X) or row by row (equal Y); the proposal repeats the
// pattern of the previous column or row so that most joints need only the Enter key.
#include <vector>

#include "common/geometry.h"

namespace kaldex::geometry {

class GridProposal {
  public:
    struct Point {
        float x = 0, y = 0;
    };

    // Proposal for joint j before its X is typed. `joints` holds the joints typed so far
    // (joint k at index k-1; joint 0 counts as the origin).
    Point before_x(int j, const std::vector<Joint>& joints);
    // Proposed Y for joint j once its X is known (joints[j-1].x is the X accepted), starting
    // from the Y proposed before X.
    float after_x(int j, const std::vector<Joint>& joints, float proposed_y);

  private:
    int first_ = 1;  // first and last joint of the previous column (or row)
    int last_ = 0;
    int mode_ = 1;  // counts joints that start a new X; from 3 on the frame is typed in rows
};

}  // namespace kaldex::geometry
