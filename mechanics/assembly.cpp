#include "mechanics/assembly.h"

#include <cmath>

namespace kaldex::mechanics {

std::array<int, 6> Freedoms::of_member(const ModelMember& m) const {
    const std::array<int, 3>& j = index.at(static_cast<std::size_t>(m.j));
    const std::array<int, 3>& k = index.at(static_cast<std::size_t>(m.k));
    return {j[0], j[1], j[2], k[0], k[1], k[2]};
}

std::string Freedoms::name(const FrameModel& model, int i) const {
    static const char* const direction[3] = {"X translation", "Y translation", "rotation"};
    for (std::size_t j = 0; j < index.size(); ++j) {
        for (std::size_t d = 0; d < 3; ++d) {
            if (index[j][d] == i)
                return joint_name(model, static_cast<int>(j)) + ", " + direction[d];
        }
    }
    return "equation " + std::to_string(i + 1);
}

Freedoms number_freedoms(const FrameModel& model) {
    Freedoms out;
    for (const ModelJoint& j : model.joints) {
        std::array<int, 3> f{};
        for (std::size_t d = 0; d < 3; ++d) f[d] = j.fixed[d] ? -1 : out.count++;
        out.index.push_back(f);
    }
    return out;
}

Eigen::SparseMatrix<double> assemble(const FrameModel& model, const Freedoms& freedoms,
                                     const MemberMatrixOf& global_matrix) {
    std::vector<Eigen::Triplet<double>> terms;
    terms.reserve(36 * model.members.size());
    for (std::size_t m = 0; m < model.members.size(); ++m) {
        const Matrix6 k = global_matrix(static_cast<int>(m));
        const std::array<int, 6> f = freedoms.of_member(model.members[m]);
        for (int r = 0; r < 6; ++r) {
            if (f[r] < 0) continue;
            for (int c = 0; c < 6; ++c) {
                if (f[c] >= 0 && k(r, c) != 0) terms.emplace_back(f[r], f[c], k(r, c));
            }
        }
    }
    Eigen::SparseMatrix<double> out(freedoms.count, freedoms.count);
    out.setFromTriplets(terms.begin(), terms.end());
    return out;
}

Eigen::SparseMatrix<double> elastic_stiffness(const FrameModel& model, const Freedoms& freedoms) {
    return assemble(model, freedoms, [&](int m) {
        const ModelMember& member = model.members[static_cast<std::size_t>(m)];
        return to_global(elastic_stiffness_local(member), member.axes);
    });
}

namespace {

// The cubic (Hermite) shapes across the axis and the linear ones along it, at distance x on a
// member of length l: the same shapes the elastic stiffness is exact for, so their work with a
// load gives the fixed-end forces of a prismatic member exactly.
Vector6 shapes(double x, double l) {
    const double s = x / l;
    Vector6 n;
    n << 1 - s, 1 - 3 * s * s + 2 * s * s * s, l * (s - 2 * s * s + s * s * s), s,
        3 * s * s - 2 * s * s * s, l * (s * s * s - s * s);
    return n;
}

// The work of the loads through the end shapes: the equivalent nodal loads of a member held at
// both ends, no release.
Vector6 equivalent_loads(const ModelMember& m, const MemberLoading& loads) {
    const double l = m.axes.length;
    Vector6 f = Vector6::Zero();
    auto add = [&](double x, double px, double py) {
        const Vector6 n = shapes(x, l);
        f(0) += n(0) * px;
        f(3) += n(3) * px;
        f(1) += n(1) * py;
        f(2) += n(2) * py;
        f(4) += n(4) * py;
        f(5) += n(5) * py;
    };
    // Three Gauss points integrate a cubic shape times a linear intensity exactly.
    static const double point[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)};
    static const double weight[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    for (const LineLoad& q : loads.lines) {
        const double half = (q.x2 - q.x1) / 2, mid = (q.x1 + q.x2) / 2;
        for (int g = 0; g < 3; ++g) {
            const double t = (1 + point[g]) / 2;  // from x1 to x2
            const double w = weight[g] * half;
            add(mid + half * point[g], w * (q.qx1 + t * (q.qx2 - q.qx1)),
                w * (q.qy1 + t * (q.qy2 - q.qy1)));
        }
    }
    for (const PointLoad& p : loads.points) add(p.x, p.px, p.py);
    // A free strain held at both ends pulls the ends apart by EA*strain, a free curvature turns
    // them by EI*curvature, against the member.
    const double n = m.ea() * loads.thermal_strain, mt = m.ei() * loads.thermal_curvature;
    f(0) -= n;
    f(3) += n;
    f(2) -= mt;
    f(5) += mt;
    return f;
}

}  // namespace

Vector6 fixed_end_forces(const ModelMember& m, const MemberLoading& loads) {
    const Vector6 held = -equivalent_loads(m, loads);
    if (!m.released_j && !m.released_k) return held;
    return condense_releases(unreleased_stiffness_local(m), held, m.released_j, m.released_k);
}

Eigen::VectorXd load_vector(const FrameModel& model, const Freedoms& freedoms,
                            const LoadSet& loads) {
    Eigen::VectorXd f = Eigen::VectorXd::Zero(freedoms.count);
    for (std::size_t j = 0; j < model.joints.size(); ++j) {
        const JointLoading& p = loads.joints.at(j);
        const double value[3] = {p.x, p.y, p.moment};
        for (std::size_t d = 0; d < 3; ++d) {
            const int i = freedoms.index[j][d];
            if (i >= 0) f(i) += value[d];
        }
    }
    for (std::size_t m = 0; m < model.members.size(); ++m) {
        const ModelMember& member = model.members[m];
        const MemberLoading& on = loads.members.at(m);
        if (on.lines.empty() && on.points.empty() && on.thermal_strain == 0 &&
            on.thermal_curvature == 0) {
            continue;
        }
        const Vector6 g = to_global(Vector6(-fixed_end_forces(member, on)), member.axes);
        const std::array<int, 6> e = freedoms.of_member(member);
        for (int r = 0; r < 6; ++r) {
            if (e[r] >= 0) f(e[r]) += g(r);
        }
    }
    return f;
}

}  // namespace kaldex::mechanics
