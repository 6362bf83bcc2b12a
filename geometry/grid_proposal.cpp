#include "grid_proposal.h"

#include "common/numfmt.h"

namespace kaldex::geometry {

namespace {

Joint joint_or_origin(const std::vector<Joint>& joints, int k) {
    return k >= 1 ? joints.at(static_cast<std::size_t>(k - 1)) : Joint{};
}
float x_of(const std::vector<Joint>& joints, int k) {
    return joint_or_origin(joints, k).x;
}
float y_of(const std::vector<Joint>& joints, int k) {
    return joint_or_origin(joints, k).y;
}

}  // namespace

GridProposal::Point GridProposal::before_x(int j, const std::vector<Joint>& joints) {
    Point p{x_of(joints, j - 1), y_of(joints, j - 1)};
    if (mode_ < 3) return p;
    if (j >= 4 && round3(y_of(joints, j - 1)) != round3(y_of(joints, j - 2))) {
        // Joint j-1 began a new row: the second joint of a row lies under that of the last row.
        p.x = x_of(joints, first_ + 1);
        first_ = last_ + 1;
        last_ = j - 2;
        return p;
    }
    for (int k = first_; k <= last_; ++k) {
        if (round3(x_of(joints, k)) == round3(x_of(joints, j - 1))) {
            p.x = x_of(joints, k + 1);
            break;
        }
    }
    return p;
}

float GridProposal::after_x(int j, const std::vector<Joint>& joints, float proposed_y) {
    if (mode_ > 2) return proposed_y;
    ++mode_;
    if (round3(x_of(joints, j)) != round3(x_of(joints, j - 1))) {
        // Joint j begins a new column: it starts at the height where the last column started.
        if (j >= 4) {
            proposed_y = y_of(joints, first_);
            first_ = last_ + 1;
            last_ = j - 1;
        }
        return proposed_y;
    }
    mode_ = 1;
    for (int k = first_; k <= last_; ++k) {
        if (round3(y_of(joints, k)) == round3(y_of(joints, j - 1))) return y_of(joints, k + 1);
    }
    return proposed_y;
}

}  // namespace kaldex::geometry
