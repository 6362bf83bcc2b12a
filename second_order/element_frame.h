#pragma once
// The project's frame as the second-order iteration sees it: its members divided into pieces
// so that their own curvature (P-δ) shows, without renumbering anything: eight pieces for a
// member held at both ends (a fixed-ended column's critical load within 0.1 %; a pinned column
// is within 0.05 % already at four), four for a member with one released end; a bar (released
// at both ends) is never divided, it carries no bending. The project's freedoms keep their
// order, a released end gets a rotation of its own, and the loads of one load set go onto the
// pieces. Results go back onto the project's joints and members.
#include <array>
#include <vector>

#include "mechanics/frame_model.h"
#include "mechanics/load_set.h"
#include "mechanics/member_divisions.h"
#include "mechanics/second_order.h"

namespace kaldex::second_order {

inline constexpr int kPiecesReleased = 4;
inline constexpr int kPiecesHeld = 8;

struct DividedFrame {
    mechanics::DividedModel divided;
    mechanics::ElementFrame frame;  // one element per piece, in the order of divided.model
    // index[joint][direction] of every joint of the divided model: its freedom, or -1.
    std::vector<std::array<int, 3>> index;
    mechanics::LoadSet loads;  // on the pieces, once load_frame has set them
};

// How many pieces each member is divided into by the rule above.
std::vector<int> pieces_of_members(const mechanics::FrameModel& model);

// The divided frame with no loads on its elements.
DividedFrame divided_frame(const mechanics::FrameModel& model);

// The joint loads of `loads` (on the undivided model) by freedom, and the elements' own loads
// set from them (the equivalent joint loads of each piece).
Eigen::VectorXd load_frame(DividedFrame& f, const mechanics::LoadSet& loads);

// A state on the pieces gathered onto the undivided model: per project joint its displacements
// and reactions, per member the end actions of its end pieces (member axes, on the member).
struct ProjectState {
    std::vector<std::array<double, 3>> displacements;
    std::vector<std::array<double, 3>> reactions;
    std::vector<mechanics::Vector6> end_actions;
};
ProjectState project_state(const DividedFrame& f, const mechanics::LoadSet& loads,
                           const mechanics::FrameState& s);

// Per project joint the three values of a vector over the freedoms (0 where fixed).
std::vector<std::array<double, 3>> joint_values(const DividedFrame& f, const Eigen::VectorXd& u);

}  // namespace kaldex::second_order
