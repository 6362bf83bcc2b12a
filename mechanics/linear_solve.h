#pragma once
// Solving with a sparse symmetric matrix, and the first-order (linear elastic) analysis of a
// model under one load set. Every solve says whether it can be trusted: a pivot that is small
// against the matrix's own scale is a mechanism, the answer must balance the loads, and a result
// that fails either is a refusal with its reason, never numbers.
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "mechanics/assembly.h"
#include "mechanics/frame_model.h"
#include "mechanics/load_set.h"
#include "mechanics/member_matrices.h"

namespace kaldex::mechanics {

// |d_i| below this share of the largest diagonal term of the matrix counts as zero.
inline constexpr double kPivotTolerance = 1e-10;

// LDL' of P K P' (Eigen's SimplicialLDLT): a true factorization of the permuted matrix, so the
// signs of D are the inertia of K.
class Factorization {
  public:
    explicit Factorization(const Eigen::SparseMatrix<double>& k,
                           double pivot_tolerance = kPivotTolerance);
    // False when the matrix is singular to its scale (or could not be factored).
    bool ok() const { return !singular_.has_value() && factored_; }
    // The equation (column of K) where the first small pivot fell, if one did.
    std::optional<int> singular_freedom() const { return singular_; }
    // The number of negative pivots: the eigenvalues of K below zero.
    int negative_pivots() const { return negative_; }
    // Only when ok().
    Eigen::VectorXd solve(const Eigen::VectorXd& rhs) const;

  private:
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt_;
    bool factored_ = false;
    std::optional<int> singular_;
    int negative_ = 0;
};

// The answer of a solve that refuses instead of giving untrustworthy numbers.
template <class T>
struct Solved {
    std::optional<T> result;
    std::string refusal;  // why there is no result
    explicit operator bool() const { return result.has_value(); }
    const T& operator*() const { return *result; }
    const T* operator->() const { return &*result; }
};

struct FirstOrder {
    std::vector<std::array<double, 3>> displacements;  // per joint: X, Y, rotation (global)
    // Per member, in member axes as the chain stores them: axial, shear, moment at J, then at K,
    // forces on the member from its joints (fixed-end actions included).
    std::vector<Vector6> end_actions;
    // Per joint: the supports' forces on the frame, X, Y, moment (zero where free).
    std::vector<std::array<double, 3>> reactions;
    // Largest out-of-balance force or moment at a free freedom, against the largest load term.
    double residual = 0;
};

// The unbalance of displacements `u` under `k` and `f`: |K u - f|max / |f|max (or / 1 when
// there is no load).
double equilibrium_residual(const Eigen::SparseMatrix<double>& k, const Eigen::VectorXd& u,
                            const Eigen::VectorXd& f);

// A residual above this refuses a first-order result.
inline constexpr double kResidualTolerance = 1e-8;

Solved<FirstOrder> first_order(const FrameModel& model, const LoadSet& loads);

}  // namespace kaldex::mechanics
