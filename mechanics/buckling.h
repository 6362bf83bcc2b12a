#pragma once
// Elastic buckling: the lowest positive factor λ by which the loads of a state would make the
// frame unstable, K + λ Kg singular with Kg the geometric stiffness of the state's axial forces.
// Solved as (−Kg) x = μ K x with K as the inner product (λ = 1/μ for the largest μ), so that the
// freedoms without geometric stiffness give μ = 0 and never a false factor; then confirmed by
// the negative pivots of K + λ Kg just below the factor (none) and just above it (at least one).
#include <Spectra/MatOp/SparseCholesky.h>

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <memory>
#include <optional>

#include "mechanics/second_order.h"

namespace kaldex::mechanics {

struct BucklingMode {
    double factor = 0;      // λcr
    Eigen::VectorXd shape;  // by freedom, largest entry 1 in size
    double residual = 0;    // ‖(K + λ Kg) x‖ / ‖K x‖
};

// The number of negative pivots of K + λ Kg: the factors below λ (Sylvester's law of inertia).
// Throws UnstableFrame when the matrix is singular at λ.
int factors_below(const Eigen::SparseMatrix<double>& k, const Eigen::SparseMatrix<double>& kg,
                  double lambda);

// Nothing when no load factor makes the frame unstable (no member in compression). Throws
// UnstableFrame when K is not positive definite, and BucklingFault when the solver does not
// converge or its answer fails the checks.
std::optional<BucklingMode> critical_load_factor(const Eigen::SparseMatrix<double>& k,
                                                 const Eigen::SparseMatrix<double>& kg);

struct BucklingFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The same for the load sets of one frame, its elastic stiffness factorized once for all of
// them (K as the inner product). Safe to use from several threads at once.
class BucklingSolver {
  public:
    explicit BucklingSolver(const FrameStiffness& stiffness);
    std::optional<BucklingMode> critical_load_factor(const std::vector<double>& axial) const;

  private:
    const FrameStiffness& stiffness_;
    std::unique_ptr<Spectra::SparseCholesky<double>> inner_;
};

}  // namespace kaldex::mechanics
