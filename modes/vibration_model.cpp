#include "modes/vibration_model.h"

namespace kaldex::modes {

namespace {

int number_of(VibrationModel& out, bool fixed) {
    return fixed ? -1 : out.frame.freedoms++;
}

int add_joint(VibrationModel& out, double x, double y, std::array<bool, 3> fixed) {
    std::array<int, 3> f{};
    for (std::size_t d = 0; d < 3; ++d) f[d] = number_of(out, fixed[d]);
    out.positions.push_back({x, y});
    out.freedoms.push_back(f);
    return static_cast<int>(out.positions.size()) - 1;
}

}  // namespace

VibrationModel vibration_model(const mechanics::FrameModel& model, const FrameMasses& masses,
                               mechanics::MemberMass member_mass, int divide) {
    VibrationModel out;
    out.frame.member_mass = member_mass;
    out.project_joints = static_cast<int>(model.joints.size());
    for (const mechanics::ModelJoint& j : model.joints) add_joint(out, j.x, j.y, j.fixed);

    for (std::size_t m = 0; m < model.members.size(); ++m) {
        const mechanics::ModelMember& mem = model.members[m];
        const double per_length = masses.mass_per_length[m];
        const bool bar = mem.released_j && mem.released_k;
        const int pieces = per_length > 0 && !bar ? std::max(divide, 1) : 1;
        std::vector<int> along{mem.j};
        const std::array<double, 2> start = out.positions[static_cast<std::size_t>(mem.j)];
        for (int p = 1; p < pieces; ++p) {
            const double s = mem.axes.length * p / pieces;
            along.push_back(add_joint(out, start[0] + s * mem.axes.cos, start[1] + s * mem.axes.sin,
                                      {false, false, false}));
        }
        along.push_back(mem.k);
        for (int p = 0; p < pieces; ++p) {
            mechanics::VibrationElement e;
            const auto& a =
                out.freedoms[static_cast<std::size_t>(along[static_cast<std::size_t>(p)])];
            const auto& b =
                out.freedoms[static_cast<std::size_t>(along[static_cast<std::size_t>(p + 1)])];
            e.freedoms = {a[0], a[1], a[2], b[0], b[1], b[2]};
            e.length = mem.axes.length / pieces;
            e.cos = mem.axes.cos;
            e.sin = mem.axes.sin;
            e.ea = mem.ea();
            e.ei = bar ? 0 : mem.ei();
            e.mass_per_length = per_length;
            e.released_j = p == 0 && mem.released_j;
            e.released_k = p == pieces - 1 && mem.released_k;
            out.frame.elements.push_back(e);
        }
        out.joints_along.push_back(std::move(along));
    }

    out.frame.lumped = Eigen::VectorXd::Zero(out.frame.freedoms);
    for (std::size_t j = 0; j < masses.joints.size(); ++j) {
        const JointMasses& jm = masses.joints[j];
        const std::array<double, 3> values{jm.loads + jm.extra_x, jm.loads + jm.extra_y,
                                           jm.rotational};
        for (std::size_t d = 0; d < 3; ++d) {
            if (out.freedoms[j][d] >= 0) out.frame.lumped(out.freedoms[j][d]) += values[d];
        }
    }
    return out;
}

Eigen::VectorXd ground_motion(const VibrationModel& model, int direction) {
    Eigen::VectorXd r = Eigen::VectorXd::Zero(model.frame.freedoms);
    for (const std::array<int, 3>& f : model.freedoms) {
        const int i = f[static_cast<std::size_t>(direction)];
        if (i >= 0) r(i) = 1;
    }
    return r;
}

}  // namespace kaldex::modes
