// The natural modes of frames whose frequencies are known in closed form.
#include "mechanics/vibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mechanics/mass_matrix.h"
#include "mechanics/member_matrices.h"
#include "mechanics/tests/vibration_fixture.h"

namespace kaldex::mechanics {
namespace {

using testing::Line;
using JointMasses = std::vector<std::array<double, 3>>;

double hertz(const NaturalMode& mode) {
    return std::sqrt(mode.omega_squared) / (2 * std::numbers::pi);
}

// Masses `my` across the line at its inner joints (none at the ends).
JointMasses inner_masses(const Line& line, double my) {
    JointMasses joints(static_cast<std::size_t>(line.pieces + 1), {0, 0, 0});
    for (int j = 1; j < line.pieces; ++j) joints[static_cast<std::size_t>(j)] = {0, my, 0};
    return joints;
}

// A cantilever without mass carrying a mass m at its tip: f = (1/2π)·√(3EI/(mL³)) across and
// (1/2π)·√(EA/(mL)) along (the single-degree-of-freedom oscillator, Chopra, Dynamics of
// Structures, 4th ed., example 1.1 with the cantilever's tip stiffness 3EI/L³).
TEST(NaturalModes, MasslessCantileverWithTipMassHasTheOscillatorsTwoFrequencies) {
    const Line line{.length = 3.5, .ea = 4.2e7, .ei = 2.9e5};
    const double mass = 120;
    const testing::LineMatrices a =
        testing::line_matrices(line, 0, MemberMass::lumped, {{0, 0, 0}, {mass, mass, 0}});
    ASSERT_EQ(mass_freedoms(a.mass), 2);

    const std::vector<NaturalMode> modes = natural_modes(a.stiffness, a.mass, 2);
    ASSERT_EQ(modes.size(), 2u);
    const double l = line.length;
    const double bending = std::sqrt(3 * line.ei / (mass * l * l * l)) / (2 * std::numbers::pi);
    const double axial = std::sqrt(line.ea / (mass * l)) / (2 * std::numbers::pi);
    EXPECT_NEAR(hertz(modes[0]) / bending, 1, 1e-6);
    EXPECT_NEAR(hertz(modes[1]) / axial, 1, 1e-6);
    EXPECT_THROW(natural_modes(a.stiffness, a.mass, 3), VibrationFault);
}

// A simply supported beam of n equal members with a mass m̄h at each inner joint, moving across:
// condensing the rotations of the cubic members gives, for mode k with θ = kπ/n,
//   ω² = 12 EI (1 − cos θ)² / (m̄h · h³ (2 + cos θ))
// (the shape sin(jθ) with rotations 3 sin θ cos(jθ) / (h (2 + cos θ)) satisfies every joint's
// force and moment equations), and for a fine division the first tends to the continuous
// beam's (π/2)·√(EI/(m̄L⁴)) Hz (Chopra, Dynamics of Structures, 4th ed., table 16.1).
TEST(NaturalModes, SimplySupportedBeamOfTwentyMembersHasTheLumpedChainsFrequencies) {
    const Line line{.pieces = 20,
                    .length = 12,
                    .ea = 2.1e9,
                    .ei = 4.4e6,
                    .fixed_first = {true, true, false},
                    .fixed_last = {false, true, false}};
    const double per_length = 350;
    const double h = line.length / line.pieces;
    const testing::LineMatrices a =
        testing::line_matrices(line, 0, MemberMass::lumped, inner_masses(line, per_length * h));

    const int count = line.pieces - 1;
    const std::vector<NaturalMode> modes = natural_modes(a.stiffness, a.mass, count);
    ASSERT_EQ(modes.size(), static_cast<std::size_t>(count));
    for (int mode = 1; mode <= count; ++mode) {
        const double theta = mode * std::numbers::pi / line.pieces;
        const double c = std::cos(theta);
        const double exact =
            12 * line.ei * (1 - c) * (1 - c) / (per_length * h * h * h * h * (2 + c));
        EXPECT_NEAR(modes[static_cast<std::size_t>(mode - 1)].omega_squared / exact, 1, 1e-9)
            << "mode " << mode;
    }
    const double l4 = std::pow(line.length, 4);
    const double continuous = std::numbers::pi / 2 * std::sqrt(line.ei / (per_length * l4));
    EXPECT_NEAR(hertz(modes[0]) / continuous, 1, 0.005);
}

// A cantilever of L = 20 m carrying its own mass (E = 200 GPa, ρ = 7,800 kg/m³, A = 0.01 m²,
// I = 8.33e-6 m⁴): 0.2045, 1.2813 and 3.5877 Hz, from (βL)² = 3.5160, 22.0345, 61.6972 (Chopra,
// Dynamics of Structures, 4th ed., table 16.1). Divided into pieces, with lumped or consistent
// member masses; the Lanczos path is taken for the finer division.
TEST(NaturalModes, CantileverCarryingItsOwnMassHasTheContinuousBeamsFirstThreeFrequencies) {
    struct Case {
        const char* name;
        int pieces;
        MemberMass mass;
    };
    const Case cases[] = {{"lumped, 60 pieces", 60, MemberMass::lumped},
                          {"consistent, 6 pieces", 6, MemberMass::consistent},
                          {"consistent, 1 piece, first mode only", 1, MemberMass::consistent}};
    const double expected[3] = {0.2045, 1.2813, 3.5877};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Line line{
            .pieces = c.pieces, .length = 20, .ea = 200e9 * 0.01, .ei = 200e9 * 8.33e-6};
        const testing::LineMatrices a = testing::line_matrices(line, 7800 * 0.01, c.mass);
        const int count = c.pieces == 1 ? 1 : 3;
        const std::vector<NaturalMode> modes = natural_modes(a.stiffness, a.mass, count);
        for (int i = 0; i < count; ++i) {
            EXPECT_NEAR(hertz(modes[static_cast<std::size_t>(i)]) / expected[i], 1, 0.01)
                << "mode " << i + 1;
        }
    }
}

// An L-shaped frame (a column and a beam, fixed at the foot) with lumped masses in X and Y at
// every free joint: with all its modes, the effective masses Γ² add up to the mass moving with
// the ground in X and in Y (the modes are M-orthonormal and complete on the mass freedoms).
TEST(NaturalModes, EffectiveMassesOfAllModesAddUpToTheMovingMass) {
    FrameModel model;
    model.joints = {{0, 0, {true, true, true}}, {0, 4, {}}, {6, 4, {}}};
    model.project_joints = 3;
    for (const auto& [j, k] : {std::pair{0, 1}, std::pair{1, 2}}) {
        ModelMember m;
        m.j = j;
        m.k = k;
        m.e = 1;
        m.area = 3e8;
        m.inertia = 5e6;
        m.axes = member_axes<double>(
            Joint{static_cast<float>(model.joints[j].x), static_cast<float>(model.joints[j].y)},
            Joint{static_cast<float>(model.joints[k].x), static_cast<float>(model.joints[k].y)});
        model.members.push_back(m);
    }
    const Freedoms freedoms = number_freedoms(model);
    const Eigen::SparseMatrix<double> k = elastic_stiffness(model, freedoms);
    const Eigen::SparseMatrix<double> m = mass_matrix(model, freedoms, {0, 0}, MemberMass::lumped,
                                                      {{0, 0, 0}, {900, 900, 0.5}, {400, 400, 0}});
    const std::vector<NaturalMode> modes = natural_modes(k, m, mass_freedoms(m));
    ASSERT_EQ(modes.size(), 5u);
    for (int direction : {0, 1}) {
        Eigen::VectorXd r = Eigen::VectorXd::Zero(freedoms.count);
        r(freedoms.index[1][static_cast<std::size_t>(direction)]) = 1;
        r(freedoms.index[2][static_cast<std::size_t>(direction)]) = 1;
        double effective = 0;
        for (const NaturalMode& mode : modes) {
            effective += std::pow(participation_factor(m, mode, r), 2);
        }
        EXPECT_NEAR(effective / moving_mass(m, r), 1, 1e-9) << "direction " << direction;
        EXPECT_DOUBLE_EQ(moving_mass(m, r), 1300);
    }
}

// The count of eigenvalues below a value, by the negative pivots of K − ω²M, on a beam of four
// members with three masses.
TEST(NaturalModes, EigenvaluesBelowAValueAreCountedByNegativePivots) {
    const Line line{
        .pieces = 4, .fixed_first = {true, true, false}, .fixed_last = {true, true, false}};
    const testing::LineMatrices a =
        testing::line_matrices(line, 0, MemberMass::lumped, inner_masses(line, 1));
    const std::vector<NaturalMode> modes = natural_modes(a.stiffness, a.mass, 3);
    EXPECT_EQ(eigenvalues_below(a.stiffness, a.mass, modes[0].omega_squared * 0.99), 0);
    EXPECT_EQ(eigenvalues_below(a.stiffness, a.mass, modes[0].omega_squared * 1.01), 1);
    EXPECT_EQ(eigenvalues_below(a.stiffness, a.mass, modes[2].omega_squared * 1.01), 3);
}

// Few freedoms with mass on a long line: the working space of the iteration is larger than the
// freedoms with mass (where shift-invert about the singular M went wrong). Every mode there is
// must still come out right, against a dense solve of the same matrices.
TEST(NaturalModes, FewMassFreedomsOnAFineLineGiveEveryModeThereIs) {
    const Line line{.pieces = 60, .length = 9, .ea = 1e9, .ei = 3e6};
    JointMasses joints(static_cast<std::size_t>(line.pieces + 1), {0, 0, 0});
    for (int j : {15, 30, 45, 60}) joints[static_cast<std::size_t>(j)] = {40.0 + j, 90.0 - j, 0};
    const testing::LineMatrices a = testing::line_matrices(line, 0, MemberMass::lumped, joints);
    ASSERT_EQ(mass_freedoms(a.mass), 8);

    const std::vector<NaturalMode> modes = natural_modes(a.stiffness, a.mass, 8);
    const Eigen::MatrixXd md(a.mass);
    const Eigen::MatrixXd kd(a.stiffness);
    const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> dense(md, kd);
    const Eigen::VectorXd mu = dense.eigenvalues().reverse();
    ASSERT_EQ(modes.size(), 8u);
    for (std::size_t i = 0; i < modes.size(); ++i) {
        EXPECT_NEAR(modes[i].omega_squared * mu(static_cast<Eigen::Index>(i)), 1, 1e-8)
            << "mode " << i + 1;
    }
}

// A frame that is a mechanism has no natural modes, and says so instead of giving numbers.
TEST(NaturalModes, UnstableFrameIsRefused) {
    const Line line{.pieces = 2, .fixed_first = {true, true, false}};  // a pin, the far end free
    const testing::LineMatrices a =
        testing::line_matrices(line, 0, MemberMass::lumped, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}});
    EXPECT_THROW(natural_modes(a.stiffness, a.mass, 1), VibrationFault);
}

}  // namespace
}  // namespace kaldex::mechanics
