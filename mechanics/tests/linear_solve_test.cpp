// The factorization's own checks: its negative pivots are the inertia of the matrix (Sylvester's
// law of inertia, which the eigenvalue counts of the buckling and vibration checks rest on),
// and a pivot is judged against the matrix's scale, so that neither the units nor the size of
// the numbers decide what counts as a mechanism.
#include "mechanics/linear_solve.h"

#include <gtest/gtest.h>

#include <Eigen/Eigenvalues>

#include "mechanics/assembly.h"
#include "mechanics/tests/model_fixture.h"

namespace kaldex::mechanics {
namespace {

using namespace testing;  // the hand-made frames and their supports

FrameModel portal(double ea, double ei, bool hinged) {
    return hand_frame({{0, 0, kPinned}, {0, 3, kFree}, {5, 3, kFree}, {5, 0, kPinned}},
                      {{0, 1, false, hinged}, {1, 2}, {2, 3, hinged, false}}, ea, ei);
}

TEST(Factorization, NegativePivotsCountTheEigenvaluesBelowAShift) {
    const FrameModel f = portal(1e4, 1e3, false);
    const Freedoms dof = number_freedoms(f);
    const Eigen::SparseMatrix<double> k = elastic_stiffness(f, dof);
    const Eigen::VectorXd lambda =
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(Eigen::MatrixXd(k)).eigenvalues();
    Eigen::SparseMatrix<double> identity(k.rows(), k.cols());
    identity.setIdentity();
    for (Eigen::Index i = 0; i + 1 < lambda.size(); ++i) {
        const double shift = (lambda(i) + lambda(i + 1)) / 2;
        const Factorization shifted(Eigen::SparseMatrix<double>(k - shift * identity));
        ASSERT_TRUE(shifted.ok());
        EXPECT_EQ(shifted.negative_pivots(), i + 1) << "shift " << shift;
    }
    EXPECT_EQ(Factorization(k).negative_pivots(), 0);
}

TEST(Factorization, PivotsAreJudgedAgainstTheMatrixScale) {
    for (double scale : {1e-9, 1.0, 1e9}) {
        SCOPED_TRACE("modulus " + std::to_string(scale));
        const FrameModel sound = portal(scale * 1e4, scale * 1e3, false);
        EXPECT_TRUE(Factorization(elastic_stiffness(sound, number_freedoms(sound))).ok());
        // Four hinges: rounding leaves a pivot of about 1e-17 of the scale, not zero, and Eigen
        // reports a success.
        const FrameModel hinged = portal(scale * 1e4, scale * 1e3, true);
        const Factorization f(elastic_stiffness(hinged, number_freedoms(hinged)));
        EXPECT_FALSE(f.ok());
        EXPECT_TRUE(f.singular_freedom().has_value());
    }
}

TEST(Factorization, SolvesWhatItFactored) {
    const FrameModel f = hand_frame({{0, 0, kFixed}, {4, 0, kFree}}, {{0, 1}}, 10, 2);
    const Eigen::SparseMatrix<double> k = elastic_stiffness(f, number_freedoms(f));
    const Factorization lu(k);
    ASSERT_TRUE(lu.ok());
    const Eigen::VectorXd b = Eigen::VectorXd::LinSpaced(3, 1, 3);
    EXPECT_LT(equilibrium_residual(k, lu.solve(b), b), 1e-14);
}

}  // namespace
}  // namespace kaldex::mechanics
