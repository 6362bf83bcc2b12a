#include "mechanics/vibration.h"

#include <Spectra/MatOp/SparseCholesky.h>
#include <Spectra/MatOp/SparseSymMatProd.h>
#include <Spectra/SymGEigsSolver.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "mechanics/linear_solve.h"

namespace kaldex::mechanics {

namespace {

// Below this many freedoms the whole problem is solved densely: Lanczos needs a working space
// well above the modes asked for, which a small frame does not have.
constexpr Eigen::Index kDenseLimit = 120;
// A mode whose residual is above this is not trusted.
constexpr double kResidualLimit = 1e-6;
// The eigenvalue counts are taken this far (relatively) below and above a mode, away from the
// singular K − ω²M at the mode itself.
constexpr double kCountMargin = 1e-6;

struct Candidate {
    double mu = 0;  // 1/ω²
    Eigen::VectorXd x;
};

std::vector<Candidate> dense_candidates(const SparseMatrix& k, const SparseMatrix& m, int count) {
    const Eigen::MatrixXd kd(k);
    const Eigen::MatrixXd md(m);
    if (Eigen::LLT<Eigen::MatrixXd>(kd).info() != Eigen::Success) {
        throw VibrationFault("the frame is not stable (its stiffness is not positive definite)");
    }
    Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(
        md, kd, Eigen::ComputeEigenvectors | Eigen::Ax_lBx);
    if (solver.info() != Eigen::Success) {
        throw VibrationFault("the eigen solver did not converge");
    }
    std::vector<Candidate> out;
    const Eigen::Index n = kd.rows();
    for (int i = 0; i < count; ++i) {
        out.push_back({solver.eigenvalues()(n - 1 - i), solver.eigenvectors().col(n - 1 - i)});
    }
    return out;
}

std::vector<Candidate> lanczos_candidates(const SparseMatrix& k, const SparseMatrix& m, int count) {
    using MassProduct = Spectra::SparseSymMatProd<double>;
    using StiffnessFactor = Spectra::SparseCholesky<double>;
    MassProduct op(m);
    StiffnessFactor factor(k);
    if (factor.info() != Spectra::CompInfo::Successful) {
        throw VibrationFault("the frame is not stable (its stiffness is not positive definite)");
    }
    const Eigen::Index n = k.rows();
    const Eigen::Index ncv = std::min<Eigen::Index>(n, std::max(2 * count + 1, count + 20));
    Spectra::SymGEigsSolver<MassProduct, StiffnessFactor, Spectra::GEigsMode::Cholesky> solver(
        op, factor, count, ncv);
    solver.init();
    solver.compute(Spectra::SortRule::LargestAlge, 1000, 1e-12);
    if (solver.info() != Spectra::CompInfo::Successful) {
        throw VibrationFault("the eigen solver did not converge");
    }
    const Eigen::VectorXd mu = solver.eigenvalues();
    const Eigen::MatrixXd x = solver.eigenvectors();
    std::vector<Candidate> out;
    for (Eigen::Index i = 0; i < mu.size(); ++i) out.push_back({mu(i), x.col(i)});
    return out;
}

// The freedoms that take part: a freedom with neither stiffness nor mass (the rotation of a
// joint whose members are all released there) moves with nothing and is left out.
std::vector<Eigen::Index> active_freedoms(const SparseMatrix& k, const SparseMatrix& m) {
    std::vector<Eigen::Index> out;
    const Eigen::VectorXd kd = k.diagonal();
    const Eigen::VectorXd md = m.diagonal();
    for (Eigen::Index i = 0; i < kd.size(); ++i) {
        if (kd(i) != 0 || md(i) != 0) out.push_back(i);
    }
    return out;
}

SparseMatrix restricted(const SparseMatrix& a, const std::vector<Eigen::Index>& keep) {
    std::vector<Eigen::Index> place(static_cast<std::size_t>(a.rows()), -1);
    for (std::size_t i = 0; i < keep.size(); ++i)
        place[static_cast<std::size_t>(keep[i])] = static_cast<Eigen::Index>(i);
    std::vector<Eigen::Triplet<double>> entries;
    for (Eigen::Index col = 0; col < a.outerSize(); ++col) {
        for (SparseMatrix::InnerIterator it(a, col); it; ++it) {
            const Eigen::Index r = place[static_cast<std::size_t>(it.row())];
            const Eigen::Index c = place[static_cast<std::size_t>(it.col())];
            if (r >= 0 && c >= 0) entries.emplace_back(r, c, it.value());
        }
    }
    const auto n = static_cast<Eigen::Index>(keep.size());
    SparseMatrix out(n, n);
    out.setFromTriplets(entries.begin(), entries.end());
    return out;
}

std::string mode_name(std::size_t index) {
    return "mode " + std::to_string(index + 1);
}

}  // namespace

int mass_freedoms(const SparseMatrix& mass) {
    const Eigen::VectorXd d = mass.diagonal();
    return static_cast<int>((d.array() > 0).count());
}

int eigenvalues_below(const SparseMatrix& stiffness, const SparseMatrix& mass,
                      double omega_squared) {
    // Only the signs of the pivots count here: K − ω²M is indefinite by design, and a pivot small
    // against the stiffness's scale (a stiff axial term beside a soft bending one) is no fault.
    const Factorization shifted(stiffness - omega_squared * mass, 0.0);
    if (!shifted.ok()) {
        throw VibrationFault("K - w2 M could not be factored to count the eigenvalues");
    }
    return shifted.negative_pivots();
}

std::vector<NaturalMode> natural_modes(const SparseMatrix& stiffness, const SparseMatrix& mass,
                                       int count) {
    const int available = mass_freedoms(mass);
    if (count < 1 || count > available) {
        throw VibrationFault("asked for " + std::to_string(count) + " modes; the frame has " +
                             std::to_string(available) + " freedoms with mass");
    }
    const std::vector<Eigen::Index> keep = active_freedoms(stiffness, mass);
    const SparseMatrix k = restricted(stiffness, keep);
    const SparseMatrix m = restricted(mass, keep);
    const Eigen::Index n = k.rows();
    const std::vector<Candidate> found = n <= kDenseLimit || 2 * count + 1 > n
                                             ? dense_candidates(k, m, count)
                                             : lanczos_candidates(k, m, count);

    std::vector<NaturalMode> modes;
    for (const Candidate& c : found) {
        if (!(c.mu > 0)) throw VibrationFault("a mode without mass was found among the lowest");
        const double omega_squared = 1 / c.mu;
        Eigen::VectorXd phi = c.x / std::sqrt(c.x.dot(m * c.x));
        const Eigen::VectorXd k_phi = k * phi;
        const double residual = (k_phi - omega_squared * (m * phi)).norm() / k_phi.norm();
        Eigen::VectorXd shape = Eigen::VectorXd::Zero(stiffness.rows());
        for (std::size_t i = 0; i < keep.size(); ++i)
            shape(keep[i]) = phi(static_cast<Eigen::Index>(i));
        modes.push_back({omega_squared, std::move(shape), residual});
    }
    std::sort(modes.begin(), modes.end(), [](const NaturalMode& a, const NaturalMode& b) {
        return a.omega_squared < b.omega_squared;
    });

    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (!(modes[i].residual <= kResidualLimit)) {
            throw VibrationFault(mode_name(i) + " fails its check (residual " +
                                 std::to_string(modes[i].residual) + ")");
        }
        // Every eigenvalue below this mode must be one of the modes found below it.
        const double below = modes[i].omega_squared * (1 - kCountMargin);
        const auto found_below =
            std::count_if(modes.begin(), modes.end(),
                          [&](const NaturalMode& o) { return o.omega_squared < below; });
        if (eigenvalues_below(k, m, below) != found_below) {
            throw VibrationFault("a mode below " + mode_name(i) + " was missed");
        }
    }
    const double above = modes.back().omega_squared * (1 + kCountMargin);
    if (eigenvalues_below(k, m, above) != static_cast<int>(modes.size())) {
        throw VibrationFault("a mode beside " + mode_name(modes.size() - 1) + " was missed");
    }
    return modes;
}

double participation_factor(const SparseMatrix& mass, const NaturalMode& mode,
                            const Eigen::VectorXd& influence) {
    return mode.shape.dot(mass * influence);
}

double moving_mass(const SparseMatrix& mass, const Eigen::VectorXd& influence) {
    return influence.dot(mass * influence);
}

}  // namespace kaldex::mechanics
