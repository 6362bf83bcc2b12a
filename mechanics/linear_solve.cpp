/*
 * Factorizes a sparse symmetric stiffness and runs the linear analysis of a frame on top of it.
 * first_order numbers the freedoms, assembles stiffness and loads, and passes three gates in
 * order: a singular pivot, a negative pivot, the residual. A failed gate returns at once with a
 * refusal, so displacements are handed out only after all three. From them come the member end
 * forces, whose sums at the joints give the reactions.
 */
#include "mechanics/linear_solve.h"

#include <algorithm>
#include <cmath>

namespace kaldex::mechanics {

Factorization::Factorization(const Eigen::SparseMatrix<double>& k, double pivot_tolerance) {
    // With every freedom fixed there is nothing to factorize. The empty matrix counts as factored,
    // and solve returns the empty right-hand side without using ldlt_.
    if (k.rows() == 0) {
        factored_ = true;
        return;
    }
    ldlt_.compute(k);
    // Eigen stops only at a pivot that is exactly zero; a mechanism in floating point leaves one
    // of rounding size instead, so the pivots are judged against the matrix's own scale.
    double scale = 0;
    for (Eigen::Index i = 0; i < k.rows(); ++i) scale = std::max(scale, std::fabs(k.coeff(i, i)));
    const Eigen::VectorXd d = ldlt_.vectorD();
    // D is in the permuted order, so pivot p has to be mapped back to its column of K before it
    // can name a freedom.
    const Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic> back = ldlt_.permutationPinv();
    for (Eigen::Index p = 0; p < d.size(); ++p) {
        // The negated comparison makes a NaN pivot count as singular too. With a largest diagonal
        // of 1e6 and the default tolerance, the limit is 1e-4. Stopping here leaves negative_ a
        // partial count, so ok() has to be asked first.
        if (!(std::fabs(d(p)) >= pivot_tolerance * scale)) {
            singular_ = back.indices()(p);
            break;
        }
        if (d(p) < 0) ++negative_;
    }
    factored_ = ldlt_.info() == Eigen::Success || singular_.has_value();
    if (ldlt_.info() != Eigen::Success && !singular_) singular_ = 0;
}

Eigen::VectorXd Factorization::solve(const Eigen::VectorXd& rhs) const {
    if (rhs.size() == 0) return rhs;
    return ldlt_.solve(rhs);
}

double equilibrium_residual(const Eigen::SparseMatrix<double>& k, const Eigen::VectorXd& u,
                            const Eigen::VectorXd& f) {
    if (f.size() == 0) return 0;
    const double load = f.lpNorm<Eigen::Infinity>();
    const double off = (k * u - f).lpNorm<Eigen::Infinity>();
    return load > 0 ? off / load : off;
}

Solved<FirstOrder> first_order(const FrameModel& model, const LoadSet& loads) {
    Solved<FirstOrder> out;
    const Freedoms freedoms = number_freedoms(model);
    const Eigen::SparseMatrix<double> k = elastic_stiffness(model, freedoms);
    const Eigen::VectorXd f = load_vector(model, freedoms, loads);
    const Factorization lu(k);
    if (!lu.ok()) {
        out.refusal = "the frame is a mechanism: nothing holds " +
                      freedoms.name(model, lu.singular_freedom().value_or(0));
        return out;
    }
    if (lu.negative_pivots() > 0) {
        out.refusal = "the stiffness is not positive definite (a negative modulus or section)";
        return out;
    }
    const Eigen::VectorXd u = lu.solve(f);
    FirstOrder r;
    r.residual = equilibrium_residual(k, u, f);
    // Negated so that a NaN residual is refused as well.
    if (!(r.residual <= kResidualTolerance)) {
        out.refusal = "the solution does not balance the loads (out of balance by " +
                      std::to_string(r.residual) + " of the largest load)";
        return out;
    }
    r.displacements.assign(model.joints.size(), {0, 0, 0});
    for (std::size_t j = 0; j < model.joints.size(); ++j) {
        for (std::size_t d = 0; d < 3; ++d) {
            const int i = freedoms.index[j][d];
            if (i >= 0) r.displacements[j][d] = u(i);
        }
    }
    // What the members take from the joints, summed per joint: less the joint loads, what the
    // supports give.
    std::vector<std::array<double, 3>> taken(model.joints.size(), {0, 0, 0});
    for (std::size_t m = 0; m < model.members.size(); ++m) {
        const ModelMember& member = model.members[m];
        const auto& dj = r.displacements[static_cast<std::size_t>(member.j)];
        const auto& dk = r.displacements[static_cast<std::size_t>(member.k)];
        Vector6 ends;
        ends << dj[0], dj[1], dj[2], dk[0], dk[1], dk[2];
        // load_vector put the fixed-end forces on the joints with their sign reversed, so they are
        // added back here. A loaded member whose ends do not move has fixed-end forces alone.
        const Vector6 local = elastic_stiffness_local(member) * to_local(ends, member.axes) +
                              fixed_end_forces(member, loads.members.at(m));
        r.end_actions.push_back(local);
        const Vector6 global = to_global(local, member.axes);
        for (std::size_t d = 0; d < 3; ++d) {
            taken[static_cast<std::size_t>(member.j)][d] += global(static_cast<Eigen::Index>(d));
            taken[static_cast<std::size_t>(member.k)][d] +=
                global(static_cast<Eigen::Index>(d + 3));
        }
    }
    r.reactions.assign(model.joints.size(), {0, 0, 0});
    for (std::size_t j = 0; j < model.joints.size(); ++j) {
        const JointLoading& p = loads.joints.at(j);
        const double applied[3] = {p.x, p.y, p.moment};
        for (std::size_t d = 0; d < 3; ++d) {
            // A load placed directly on a fixed freedom never reaches the equations and enters
            // here: taken 10 and applied -4 give a reaction of 14. In a free direction the
            // difference is only the solve's unbalance, so zero is kept.
            if (model.joints[j].fixed[d]) r.reactions[j][d] = taken[j][d] - applied[d];
        }
    }
    out.result = std::move(r);
    return out;
}

}  // namespace kaldex::mechanics
