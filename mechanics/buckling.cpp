#include "buckling.h"

#include <Spectra/MatOp/SparseCholesky.h>
#include <Spectra/MatOp/SparseSymMatProd.h>
#include <Spectra/SymGEigsSolver.h>

#include <Eigen/SparseCholesky>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "second_order.h"

namespace kaldex::mechanics {

namespace {

using Sparse = Eigen::SparseMatrix<double>;

// A factor is confirmed by the pivots this far on either side of it.
constexpr double kBracket = 1e-6;
constexpr double kResidualLimit = 1e-6;
// Geometric stiffness this small against the elastic one is no axial force at all.
constexpr double kNoAxialForce = 1e-13;

// The largest μ of (−Kg) x = μ K x and its x, by Lanczos with K as the inner product; nothing
// when the largest is not positive.
std::optional<std::pair<double, Eigen::VectorXd>> largest_mu(
    const Sparse& k, const Sparse& kg, const Spectra::SparseCholesky<double>* inner) {
    const Sparse minus_kg = -kg;
    const Eigen::Index n = k.rows();
    if (n < 3) {  // too few freedoms for the Lanczos basis
        const Eigen::MatrixXd a = Eigen::MatrixXd(minus_kg), b = Eigen::MatrixXd(k);
        Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> dense(a, b);
        if (dense.info() != Eigen::Success) throw BucklingFault("the eigen solver failed");
        const Eigen::Index last = n - 1;
        if (!(dense.eigenvalues()(last) > 0)) return std::nullopt;
        return std::make_pair(dense.eigenvalues()(last),
                              Eigen::VectorXd(dense.eigenvectors().col(last)));
    }
    Spectra::SparseSymMatProd<double> op(minus_kg);
    std::unique_ptr<Spectra::SparseCholesky<double>> own;
    if (inner == nullptr) {
        own = std::make_unique<Spectra::SparseCholesky<double>>(k);
        inner = own.get();
    }
    if (inner->info() != Spectra::CompInfo::Successful) {
        throw UnstableFrame("the frame is a mechanism (its stiffness is not positive definite)");
    }
    const Eigen::Index ncv = std::min<Eigen::Index>(n, 20);
    Spectra::SymGEigsSolver<Spectra::SparseSymMatProd<double>, Spectra::SparseCholesky<double>,
                            Spectra::GEigsMode::Cholesky>
        // The solver asks for a reference it may change but calls only the factor's const
        // solves, which several threads may share.
        solver(op, const_cast<Spectra::SparseCholesky<double>&>(*inner), 1, ncv);
    solver.init();
    solver.compute(Spectra::SortRule::LargestAlge, 1000, 1e-12);
    if (solver.info() != Spectra::CompInfo::Successful) {
        throw BucklingFault("the eigen solver did not converge");
    }
    const double mu = solver.eigenvalues()(0);
    if (!(mu > 0)) return std::nullopt;
    return std::make_pair(mu, Eigen::VectorXd(solver.eigenvectors().col(0)));
}

std::string shown(double v) {
    return std::to_string(v);
}

}  // namespace

int factors_below(const Sparse& k, const Sparse& kg, double lambda) {
    return negative_pivots(k + lambda * kg);
}

namespace {

// The lowest factor, its mode and its checks; `ldlt` ready for K's pattern counts the pivots.
std::optional<BucklingMode> lowest_factor(const Sparse& k, const Sparse& kg,
                                          const Spectra::SparseCholesky<double>* inner,
                                          Ldlt& ldlt) {
    // Axial forces that are rounding alone (a frame loaded across its members only) make no
    // load factor, and would leave the eigen solver nothing to work on.
    const double scale = k.coeffs().cwiseAbs().maxCoeff();
    if (kg.nonZeros() == 0 || kg.coeffs().cwiseAbs().maxCoeff() <= kNoAxialForce * scale) {
        return std::nullopt;
    }
    const auto found = largest_mu(k, kg, inner);
    if (!found) return std::nullopt;
    BucklingMode mode;
    mode.factor = 1 / found->first;
    mode.shape = found->second / found->second.cwiseAbs().maxCoeff();
    const Eigen::VectorXd kx = k * mode.shape;
    mode.residual = (kx + mode.factor * (kg * mode.shape)).norm() / kx.norm();
    if (!(mode.residual <= kResidualLimit)) {
        throw BucklingFault("the buckling mode fails its residual check (" + shown(mode.residual) +
                            ")");
    }
    const int below = factorize_counting(ldlt, Sparse(k + mode.factor * (1 - kBracket) * kg));
    const int above = factorize_counting(ldlt, Sparse(k + mode.factor * (1 + kBracket) * kg));
    if (below != 0 || above < 1) {
        throw BucklingFault("the load factor " + shown(mode.factor) +
                            " is not the lowest (pivot counts " + std::to_string(below) +
                            " below, " + std::to_string(above) + " above)");
    }
    return mode;
}

}  // namespace

std::optional<BucklingMode> critical_load_factor(const Sparse& k, const Sparse& kg) {
    if (factors_below(k, kg, 0) != 0) {
        throw UnstableFrame("the frame is a mechanism (its stiffness is not positive definite)");
    }
    Ldlt ldlt;
    ldlt.analyzePattern(Sparse(k + kg));
    return lowest_factor(k, kg, nullptr, ldlt);
}

BucklingSolver::BucklingSolver(const FrameStiffness& stiffness)
    : stiffness_(stiffness),
      inner_(std::make_unique<Spectra::SparseCholesky<double>>(stiffness.elastic())) {}

std::optional<BucklingMode> BucklingSolver::critical_load_factor(
    const std::vector<double>& axial) const {
    Ldlt ldlt;
    stiffness_.prepare(ldlt);
    return lowest_factor(stiffness_.elastic(), stiffness_.with_geometric(axial, 0), inner_.get(),
                         ldlt);
}

}  // namespace kaldex::mechanics
