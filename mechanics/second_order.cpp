/*
 * Solves a plane frame over its numbered freedoms, first with the elastic stiffness alone, then
 * repeatedly with the geometric stiffness of the latest axial forces added. FrameStiffness
 * assembles and factorizes K once; first_order solves with it, and state_of turns the
 * displacements into end forces. second_order reads the axial forces from those, has
 * with_geometric build K + Kg, and solves again until the displacements settle. The reuse of one
 * ordering and of stored value positions depends on all these matrices sharing K's sparsity
 * pattern.
 */
#include "second_order.h"

#include <Eigen/SparseCholesky>
#include <algorithm>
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
    // For a bar with N = 10 and length 5, s = 2: ends 0.01 apart across the axis give end forces
    // of 0.02 in opposite directions.
    if (!e.bar) return geometric_stiffness_local(e.axes.length, axial);
    Matrix6 k = Matrix6::Zero();
    const double s = axial / e.axes.length;
    k(1, 1) = k(4, 4) = s;
    k(1, 4) = k(4, 1) = -s;
    return k;
}

// A null `axial` leaves the geometric part out, and `elastic` false leaves the elastic part out.
// When given, `axial` needs one value per element, in element order.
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
    // Entries at the same place are summed, which is how elements meeting at a joint add their
    // stiffness.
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

// `axial` must be the forces the solved matrix was built with, or the end forces would not balance
// the loads at the joints. An element whose ends do not move gets minus its equivalent loads, the
// fixed-end forces.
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

}  // namespace

// The caller must have run analyzePattern on `ldlt` with a matrix of the same pattern; only the
// numeric step happens here.
int factorize_counting(Ldlt& ldlt, const Sparse& m) {
    ldlt.factorize(m);
    if (ldlt.info() != Eigen::Success) throw UnstableFrame("the frame is a mechanism (singular)");
    // The pivots come in the solver's fill-reducing order, so the diagonal is permuted the same
    // way before each pivot is compared with its own entry.
    const Eigen::VectorXd own = ldlt.permutationP() * Eigen::VectorXd(m.diagonal());
    const Eigen::VectorXd d = ldlt.vectorD();
    int negative = 0;
    for (Eigen::Index i = 0; i < d.size(); ++i) {
        // Relative, so the units do not matter: against a diagonal of 2e6 a pivot of 2e-5 or less
        // counts as zero. The negated form also catches a NaN and a row that is zero throughout.
        if (!(std::abs(d(i)) > 1e-11 * std::abs(own(i)))) {
            throw UnstableFrame("the frame is a mechanism (singular)");
        }
        if (d(i) < 0) ++negative;
    }
    return negative;
}

namespace {

// Solves m u = f for a matrix that must be positive definite; `negative` says why not.
Eigen::VectorXd solve_checked(Ldlt& ldlt, const Sparse& m, const Eigen::VectorXd& f,
                              const char* negative) {
    if (factorize_counting(ldlt, m) != 0) throw UnstableFrame(negative);
    return ldlt.solve(f);
}

}  // namespace

int negative_pivots(const Eigen::SparseMatrix<double>& m) {
    Ldlt ldlt;
    ldlt.analyzePattern(m);
    return factorize_counting(ldlt, m);
}

FrameStiffness::FrameStiffness(const ElementFrame& frame) : k_(frame_stiffness(frame)) {
    ldlt_.analyzePattern(k_);
    if (factorize_counting(ldlt_, k_) != 0) {
        throw UnstableFrame("the frame is unstable (its stiffness is not positive)");
    }
    unit_geometric_.reserve(frame.elements.size());
    slot_.reserve(frame.elements.size());
    for (const FrameElement& e : frame.elements) {
        // Turned to global axes once here, so that a later axial force only has to scale it.
        unit_geometric_.push_back(to_global(geometric_local(e, 1), e.axes));
        std::array<int, 36> slots{};
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                const int fr = e.freedoms[static_cast<std::size_t>(r)];
                const int fc = e.freedoms[static_cast<std::size_t>(c)];
                int slot = -1;
                if (fr >= 0 && fc >= 0) {
                    // Column fc of the compressed matrix holds row fr somewhere in its range.
                    const int* rows = k_.innerIndexPtr();
                    const int begin = k_.outerIndexPtr()[fc], end = k_.outerIndexPtr()[fc + 1];
                    // The binary search needs sorted rows in a compressed matrix, which
                    // setFromTriplets leaves. The row is certain to be found because assemble
                    // keeps zero entries too.
                    slot = static_cast<int>(std::lower_bound(rows + begin, rows + end, fr) - rows);
                }
                slots[static_cast<std::size_t>(6 * r + c)] = slot;
            }
        }
        slot_.push_back(slots);
    }
}

Sparse FrameStiffness::with_geometric(const std::vector<double>& axial, double elastic) const {
    Sparse m = k_;
    double* values = m.valuePtr();
    // Scaling comes before the geometric terms are added, so the factor touches K alone.
    if (elastic != 1) {
        for (Eigen::Index i = 0; i < m.nonZeros(); ++i) values[i] *= elastic;
    }
    for (std::size_t e = 0; e < slot_.size(); ++e) {
        const double n = axial[e];
        if (n == 0) continue;
        const Matrix6& unit = unit_geometric_[e];
        for (int i = 0; i < 36; ++i) {
            const int slot = slot_[e][static_cast<std::size_t>(i)];
            // Slot i undoes 6 * r + c: i = 8 is row 1, column 2. Elements sharing a freedom reach
            // the same value, hence the addition.
            if (slot >= 0) values[slot] += n * unit(i / 6, i % 6);
        }
    }
    return m;
}

std::vector<double> axial_forces(const FrameState& state) {
    std::vector<double> n;
    n.reserve(state.end_forces.size());
    // A load along the element makes its two ends differ, so the mean is taken: end forces of -10
    // at J and 14 at K give N = 12.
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
            // The share of a load that falls on a restrained freedom is left out of the equations,
            // but still enters the end forces through state_of.
            if (e.freedoms[r] >= 0) f(e.freedoms[r]) += g(r);
        }
    }
    return f;
}

FrameState first_order(const ElementFrame& frame, const Eigen::VectorXd& joint_loads) {
    // Factorizes anew on each call; for several load sets, build one FrameStiffness and use the
    // overload below.
    return first_order(frame, joint_loads, FrameStiffness(frame));
}

FrameState first_order(const ElementFrame& frame, const Eigen::VectorXd& joint_loads,
                       const FrameStiffness& stiffness) {
    // `stiffness` must come from a frame with the same elements and freedoms; only the loads may
    // differ.
    return state_of(frame, stiffness.factorization().solve(frame_loads(frame, joint_loads)),
                    nullptr);
}

SecondOrderOutcome second_order(const ElementFrame& frame, const Eigen::VectorXd& joint_loads,
                                const SecondOrderOptions& options) {
    return second_order(frame, joint_loads, FrameStiffness(frame), options);
}

SecondOrderOutcome second_order(const ElementFrame& frame, const Eigen::VectorXd& joint_loads,
                                const FrameStiffness& stiffness,
                                const SecondOrderOptions& options) {
    const Eigen::VectorXd f = frame_loads(frame, joint_loads);
    SecondOrderOutcome out;
    out.state = first_order(frame, joint_loads, stiffness);
    Ldlt ldlt;
    // The ordering is found once; each pass then repeats only the numeric factorization. The
    // solver is a local one, so the elastic factorization stays usable for other load sets.
    stiffness.prepare(ldlt);
    while (out.iterations < options.max_iterations) {
        const std::vector<double> axial = axial_forces(out.state);
        Eigen::VectorXd u =
            solve_checked(ldlt, stiffness.with_geometric(axial), f,
                          "the frame loses its stiffness under the loads (past its critical load)");
        ++out.iterations;
        // Must be measured before state_of replaces the old state and takes over `u`.
        const double change = (u - out.state.displacements).norm();
        out.state = state_of(frame, std::move(u), &axial);
        // With the default tolerance, displacements of norm 0.02 may change by 2e-11. `<=` lets an
        // unloaded frame, where both sides are zero, converge on its first pass.
        if (change <= options.tolerance * out.state.displacements.norm()) {
            out.converged = true;
            return out;
        }
    }
    // The last state is still returned, with `converged` false; if no iteration was allowed, it is
    // the first-order one.
    out.fault = "no convergence in " + std::to_string(options.max_iterations) +
                (options.max_iterations == 1 ? " iteration" : " iterations");
    return out;
}

}  // namespace kaldex::mechanics
