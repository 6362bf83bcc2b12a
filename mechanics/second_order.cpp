#include "second_order.h"

#include <Eigen/SparseCholesky>
#include <cmath>

#include "geometric_stiffness.h"

namespace kaldex::mechanics {

namespace {

using Sparse = Eigen::SparseMatrix<double>;

Matrix6 elastic_local(const FrameElement& e) {
    return elastic_stiffness_local(e.ea, e.ei, e.axes.length, e.bar, e.bar);
}

// A bar keeps only the string stiffness of its axial force: its ends move across its axis as a
// rigid chord turns.
Matrix6 geometric_local(const FrameElement& e, double axial) {
    if (!e.bar) return geometric_stiffness_local(e.axes.length, axial);
    Matrix6 k = Matrix6::Zero();
    const double s = axial / e.axes.length;
    k(1, 1) = k(4, 4) = s;
    k(1, 4) = k(4, 1) = -s;
    return k;
}

Sparse assemble(const ElementFrame& frame, const std::vector<double>* axial, bool elastic) {
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(frame.elements.size() * 36);
    for (std::size_t i = 0; i < frame.elements.size(); ++i) {
        const FrameElement& e = frame.elements[i];
        Matrix6 k = elastic ? elastic_local(e) : Matrix6::Zero();
        if (axial) k += geometric_local(e, (*axial)[i]);
        const Matrix6 kg = to_global(k, e.axes);
        // Every entry is kept, zeros too, so that K and K + Kg share one pattern.
        for (int r = 0; r < 6; ++r) {
            if (e.freedoms[r] < 0) continue;
            for (int c = 0; c < 6; ++c) {
                if (e.freedoms[c] < 0) continue;
                entries.emplace_back(e.freedoms[r], e.freedoms[c], kg(r, c));
            }
        }
    }
    Sparse m(frame.freedoms, frame.freedoms);
    m.setFromTriplets(entries.begin(), entries.end());
    return m;
}

Vector6 element_displacements(const FrameElement& e, const Eigen::VectorXd& u) {
    Vector6 d = Vector6::Zero();
    for (int r = 0; r < 6; ++r) {
        if (e.freedoms[r] >= 0) d(r) = u(e.freedoms[r]);
    }
    return to_local(d, e.axes);
}

FrameState state_of(const ElementFrame& frame, Eigen::VectorXd u,
                    const std::vector<double>* axial) {
    FrameState s;
    s.end_forces.reserve(frame.elements.size());
    for (std::size_t i = 0; i < frame.elements.size(); ++i) {
        const FrameElement& e = frame.elements[i];
        Matrix6 k = elastic_local(e);
        if (axial) k += geometric_local(e, (*axial)[i]);
        s.end_forces.push_back(k * element_displacements(e, u) - e.equivalent_loads);
    }
    s.displacements = std::move(u);
    return s;
}

// Factorizes m, refusing a matrix that is singular against its own diagonal (a mechanism);
// the count of negative pivots.
int factorize_checked(Eigen::SimplicialLDLT<Sparse>& ldlt, const Sparse& m) {
    ldlt.factorize(m);
    if (ldlt.info() != Eigen::Success) throw UnstableFrame("the frame is a mechanism (singular)");
    const Eigen::VectorXd own = ldlt.permutationP() * Eigen::VectorXd(m.diagonal());
    const Eigen::VectorXd d = ldlt.vectorD();
    int negative = 0;
    for (Eigen::Index i = 0; i < d.size(); ++i) {
        if (!(std::abs(d(i)) > 1e-11 * std::abs(own(i)))) {
            throw UnstableFrame("the frame is a mechanism (singular)");
        }
        if (d(i) < 0) ++negative;
    }
    return negative;
}

// Solves m u = f for a matrix that must be positive definite; `negative` says why not.
Eigen::VectorXd solve_checked(Eigen::SimplicialLDLT<Sparse>& ldlt, const Sparse& m,
                              const Eigen::VectorXd& f, const char* negative) {
    if (factorize_checked(ldlt, m) != 0) throw UnstableFrame(negative);
    return ldlt.solve(f);
}

}  // namespace

int negative_pivots(const Eigen::SparseMatrix<double>& m) {
    Eigen::SimplicialLDLT<Sparse> ldlt;
    ldlt.analyzePattern(m);
    return factorize_checked(ldlt, m);
}

std::vector<double> axial_forces(const FrameState& state) {
    std::vector<double> n;
    n.reserve(state.end_forces.size());
    for (const Vector6& f : state.end_forces) n.push_back(0.5 * (f(3) - f(0)));
    return n;
}

Eigen::SparseMatrix<double> frame_stiffness(const ElementFrame& frame,
                                            const std::vector<double>* axial) {
    return assemble(frame, axial, true);
}

Eigen::SparseMatrix<double> frame_geometric_stiffness(const ElementFrame& frame,
                                                      const std::vector<double>& axial) {
    return assemble(frame, &axial, false);
}

Eigen::VectorXd frame_loads(const ElementFrame& frame, const Eigen::VectorXd& joint_loads) {
    Eigen::VectorXd f = joint_loads;
    for (const FrameElement& e : frame.elements) {
        const Vector6 g = to_global(e.equivalent_loads, e.axes);
        for (int r = 0; r < 6; ++r) {
            if (e.freedoms[r] >= 0) f(e.freedoms[r]) += g(r);
        }
    }
    return f;
}

FrameState first_order(const ElementFrame& frame, const Eigen::VectorXd& joint_loads) {
    const Sparse k = frame_stiffness(frame);
    Eigen::SimplicialLDLT<Sparse> ldlt;
    ldlt.analyzePattern(k);
    Eigen::VectorXd u = solve_checked(ldlt, k, frame_loads(frame, joint_loads),
                                      "the frame is unstable (its stiffness is not positive)");
    return state_of(frame, std::move(u), nullptr);
}

SecondOrderOutcome second_order(const ElementFrame& frame, const Eigen::VectorXd& joint_loads,
                                const SecondOrderOptions& options) {
    const Eigen::VectorXd f = frame_loads(frame, joint_loads);
    SecondOrderOutcome out;
    out.state = first_order(frame, joint_loads);
    Eigen::SimplicialLDLT<Sparse> ldlt;
    bool analysed = false;
    while (out.iterations < options.max_iterations) {
        const std::vector<double> axial = axial_forces(out.state);
        const Sparse k = frame_stiffness(frame, &axial);
        if (!analysed) ldlt.analyzePattern(k);
        analysed = true;
        Eigen::VectorXd u = solve_checked(
            ldlt, k, f, "the frame loses its stiffness under the loads (past its critical load)");
        ++out.iterations;
        const double change = (u - out.state.displacements).norm();
        out.state = state_of(frame, std::move(u), &axial);
        if (change <= options.tolerance * out.state.displacements.norm()) {
            out.converged = true;
            return out;
        }
    }
    out.fault = "no convergence in " + std::to_string(options.max_iterations) +
                (options.max_iterations == 1 ? " iteration" : " iterations");
    return out;
}

}  // namespace kaldex::mechanics
