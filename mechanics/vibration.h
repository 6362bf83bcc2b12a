#pragma once
// The natural vibration of a frame: K φ = ω² M φ over the free freedoms, with K the stiffness
// (positive definite: the frame is stable) and M the mass (semi-definite: a lumped mass has no
// rotational part and joints without mass have none at all).
//
// The problem is solved as M x = μ K x with K as the inner product (μ = 1/ω²), so that the
// freedoms without mass need no special treatment: they only give μ = 0, never a false
// frequency. (Shift-invert about a singular M does not have that property: it can report
// success with wrong frequencies once its working space exceeds the freedoms with mass.) Every
// mode found is checked twice before it is handed out: its residual ‖Kφ − ω²Mφ‖ against ‖Kφ‖,
// and the number of eigenvalues below it, counted by the negative pivots of K − ω²M, against
// the modes found below it, so that no mode is missed.
#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <stdexcept>
#include <vector>

namespace kaldex::mechanics {

using SparseMatrix = Eigen::SparseMatrix<double>;

// A vibration that could not be found or failed its own checks; the text says why.
struct VibrationFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct NaturalMode {
    double omega_squared = 0;  // ω², (rad/s)²
    Eigen::VectorXd shape;     // φ, normalised to φ' M φ = 1
    double residual = 0;       // ‖Kφ − ω²Mφ‖ / ‖Kφ‖
};

// The freedoms that carry mass (a positive diagonal of M): the most modes there are.
int mass_freedoms(const SparseMatrix& mass);

// The number of eigenvalues ω² below `omega_squared`: the negative pivots of K − ω²M (Sylvester's
// law of inertia).
int eigenvalues_below(const SparseMatrix& stiffness, const SparseMatrix& mass,
                      double omega_squared);

// The `count` lowest modes, ω² ascending (count is at most mass_freedoms(mass)). Throws
// VibrationFault when K is not positive definite, the eigen solver does not converge, a mode's
// residual is above 1e-6 or a count of eigenvalues below a mode disagrees with the modes found.
std::vector<NaturalMode> natural_modes(const SparseMatrix& stiffness, const SparseMatrix& mass,
                                       int count);

// How much a mode takes part in a ground motion along `influence` (the freedoms' movement for a
// unit movement of the ground: 1 on the translations in that direction). Γ = φ' M r with φ
// normalised as above; the effective mass is Γ², and over all modes the effective masses add up
// to r' M r, the mass that moves with the ground.
double participation_factor(const SparseMatrix& mass, const NaturalMode& mode,
                            const Eigen::VectorXd& influence);
double moving_mass(const SparseMatrix& mass, const Eigen::VectorXd& influence);

}  // namespace kaldex::mechanics
