#pragma once
// The second-order (P-Δ and P-δ) equilibrium of a plane frame made of straight elements, and
// the first-order one it starts from: (K + Kg(N)) u = F, with Kg the consistent geometric
// stiffness of every element from its axial force N, iterated until the displacements change
// by less than `tolerance` of their size. The frame comes with its members already divided into
// elements (a member's own curvature, P-δ, is caught by its pieces) and its freedoms numbered.
#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/geometry.h"
#include "mechanics/member_matrices.h"

namespace kaldex::mechanics {

// One straight element. Its six ends (u, v, rz at J, then at K; global axes) map onto the
// frame's freedoms; -1 is a restrained one (no movement). A released end of a member has a
// rotation freedom of its own that nothing else shares (its moment stays zero, and the release
// is condensed from the elastic and the geometric stiffness together by the solution itself).
// A bar (a member released at both ends) has no rotation freedoms at all: it carries its axial
// force, and its string stiffness N/L across its axis.
struct FrameElement {
    int member = 0;  // the project's member it is part of
    std::array<int, 6> freedoms{};
    Axes<double> axes;
    double ea = 0, ei = 0;
    bool bar = false;
    // The loads on the element as the joint loads they are equivalent to, in element axes (from
    // the same shapes as the stiffness): what a fixed element would take from its ends, turned.
    Vector6 equivalent_loads = Vector6::Zero();
};

struct ElementFrame {
    int freedoms = 0;
    std::vector<FrameElement> elements;
};

// A frame that cannot carry its loads: singular (a mechanism) or, with the geometric stiffness,
// past its critical load. The text says which and where.
struct UnstableFrame : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The negative pivots of the LDLT factorization of a symmetric matrix (by Sylvester's law, its
// negative eigenvalues). Throws UnstableFrame when a pivot is zero against its own diagonal.
int negative_pivots(const Eigen::SparseMatrix<double>& m);

// The displacements (by freedom) and each element's end forces in element axes, on the element
// (N tension positive is minus the first, plus the fourth).
struct FrameState {
    Eigen::VectorXd displacements;
    std::vector<Vector6> end_forces;
};

// Each element's axial force, tension positive, of a state.
std::vector<double> axial_forces(const FrameState& state);

// The stiffness over the freedoms: elastic, with the geometric stiffness of each element's axial
// force added when `axial` is given (one value per element).
Eigen::SparseMatrix<double> frame_stiffness(const ElementFrame& frame,
                                            const std::vector<double>* axial = nullptr);
// The geometric stiffness alone for the given axial forces.
Eigen::SparseMatrix<double> frame_geometric_stiffness(const ElementFrame& frame,
                                                      const std::vector<double>& axial);
// The joint loads and every element's equivalent loads, by freedom.
Eigen::VectorXd frame_loads(const ElementFrame& frame, const Eigen::VectorXd& joint_loads);

using Ldlt = Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>>;

// The elastic stiffness of one frame, assembled and factorized once for all the load sets it is
// analysed under (only the elements' loads differ between them), with the place of every
// element's entries in it, so that K + Kg(N) is K's values with each element's geometric
// stiffness (linear in its N) added in place. Throws UnstableFrame for a mechanism.
class FrameStiffness {
  public:
    explicit FrameStiffness(const ElementFrame& frame);
    const Eigen::SparseMatrix<double>& elastic() const { return k_; }
    const Ldlt& factorization() const { return ldlt_; }
    // K's pattern with `elastic` times K's values plus each element's Kg for its axial force.
    Eigen::SparseMatrix<double> with_geometric(const std::vector<double>& axial,
                                               double elastic = 1) const;
    // Makes `ldlt` ready for any matrix of K's pattern (its ordering found).
    void prepare(Ldlt& ldlt) const { ldlt.analyzePattern(k_); }

  private:
    Eigen::SparseMatrix<double> k_;
    Ldlt ldlt_;
    std::vector<Matrix6> unit_geometric_;    // per element, global axes, for N = 1
    std::vector<std::array<int, 36>> slot_;  // per element entry: its index in k_'s values
};

// Factorizes m (of the solver's pattern) and counts its negative pivots. Throws UnstableFrame
// when a pivot is zero against its own diagonal.
int factorize_counting(Ldlt& ldlt, const Eigen::SparseMatrix<double>& m);

// The first-order state under joint loads (by freedom) and the elements' own loads. Throws
// UnstableFrame for a singular frame.
FrameState first_order(const ElementFrame& frame, const Eigen::VectorXd& joint_loads);
FrameState first_order(const ElementFrame& frame, const Eigen::VectorXd& joint_loads,
                       const FrameStiffness& stiffness);

struct SecondOrderOptions {
    double tolerance = 1e-9;
    int max_iterations = 100;
};

struct SecondOrderOutcome {
    bool converged = false;
    int iterations = 0;  // solutions with the geometric stiffness
    FrameState state;    // the last one
    std::string fault;   // why it did not converge
};

// Iterates from the first-order state. Throws UnstableFrame for a singular frame or one that
// loses its stiffness under the loads (a negative pivot of K + Kg).
SecondOrderOutcome second_order(const ElementFrame& frame, const Eigen::VectorXd& joint_loads,
                                const SecondOrderOptions& options = {});
SecondOrderOutcome second_order(const ElementFrame& frame, const Eigen::VectorXd& joint_loads,
                                const FrameStiffness& stiffness,
                                const SecondOrderOptions& options = {});

}  // namespace kaldex::mechanics
