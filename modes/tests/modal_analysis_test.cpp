// The natural modes of frames built from the project's data: the members carrying their own
// mass, divided or with consistent mass; the number of modes chosen by the mass they take; the
// effective masses of all modes adding up to the moving mass.
#include "modes/modal_analysis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/frame_model.h"
#include "mechanics/vibration.h"
#include "modes/frame_masses.h"
#include "modes/tests/frame_fixture.h"
#include "modes/vibration_model.h"

namespace kaldex::modes {
namespace {

constexpr double kGravity = 9.80665;

// A cantilever column of steel in the project's metric units: L = 20 m, E = 200 GPa, A = 0.01 m²,
// I = 8.33e-6 m⁴, ρ = 7,800 kg/m³ (so γ = 7,800 kgf/m³ and E = 200e9 / g kgf/m²).
struct SteelCantilever {
    Geometry g = testing::sketch_geometry(testing::fixed_column(20));
    double e = 200e9 / kGravity;
    FrameMasses masses() const {
        MassSources s;
        s.unit_weight = 7800;
        return frame_masses(g, true, s, {}, CaseLoads{}, "B:SETTINGS.DAT");
    }
};

// 0.2045, 1.2813 and 3.5877 Hz: (βL)² = 3.5160, 22.0345 and 61.6972 times √(EI/(m̄L⁴))/(2π)
// (Chopra, Dynamics of Structures, 4th ed., table 16.1).
TEST(ModalAnalysis, OneMemberCantileverCarryingItsOwnMassDividedOrConsistent) {
    struct Case {
        const char* name;
        mechanics::MemberMass mass;
        int divide;
    };
    const Case cases[] = {{"lumped, divided into 20", mechanics::MemberMass::lumped, 20},
                          {"consistent, divided into 4", mechanics::MemberMass::consistent, 4}};
    const SteelCantilever c;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const VibrationModel model =
            vibration_model(mechanics::frame_model(c.g, c.e), c.masses(), k.mass, k.divide);
        EXPECT_EQ(model.project_joints, 2);
        const ModalResult r = modal_analysis(model, 3);
        ASSERT_EQ(r.modes.size(), 3u);
        const double expected[] = {0.2045, 1.2813, 3.5877};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(r.modes[i].frequency / expected[i], 1, 0.01) << "mode " << i + 1;
            EXPECT_NEAR(r.modes[i].period * r.modes[i].frequency, 1, 1e-12);
        }
        // The tip moves most; the shape's largest translation at a project joint is 1.
        EXPECT_DOUBLE_EQ(r.modes[0].shape[1][0], 1);
        EXPECT_EQ(r.modes[0].shape[0][0], 0);
    }
}

// The same cantilever entered in English units (ft, lb): its weights become masses with
// g = 32.174 ft/s², so its frequencies are the metric ones.
TEST(ModalAnalysis, EnglishUnitsGiveTheSameFrequencies) {
    constexpr double kFoot = 0.3048, kPound = 0.45359237;  // m, kg
    testing::FrameSketch sketch = testing::fixed_column(static_cast<float>(20 / kFoot));
    sketch.area = static_cast<float>(0.01 / (kFoot * kFoot));
    sketch.inertia = static_cast<float>(8.33e-6 / std::pow(kFoot, 4));
    const Geometry g = testing::sketch_geometry(sketch);
    MassSources s;
    s.unit_weight = 7800 / kPound * std::pow(kFoot, 3);          // lb/ft³
    const double e = 200e9 / kGravity / kPound * kFoot * kFoot;  // lb/ft²
    const FrameMasses masses = frame_masses(g, false, s, {}, CaseLoads{}, "B:SETTINGS.DAT");
    const ModalResult english = modal_analysis(
        vibration_model(mechanics::frame_model(g, e), masses, mechanics::MemberMass::consistent, 4),
        3);
    const SteelCantilever c;
    const ModalResult metric =
        modal_analysis(vibration_model(mechanics::frame_model(c.g, c.e), c.masses(),
                                       mechanics::MemberMass::consistent, 4),
                       3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(english.modes[i].frequency / metric.modes[i].frequency, 1, 1e-5);
    }
}

// Without a count, as many modes as take 90 % of the mass moving in X: the cantilever's first
// modes take about 61, 19, 6.5 and 3.3 % of the member's mass (the effective modal masses of the
// uniform cantilever, Chopra, Dynamics of Structures, 4th ed., section 16.4), so a few more than
// three are shown. The mass moving in X leaves out the half piece lumped at the fixed base.
TEST(ModalAnalysis, DefaultCountTakesNinetyPercentOfTheMassInX) {
    const SteelCantilever c;
    const VibrationModel model = vibration_model(mechanics::frame_model(c.g, c.e), c.masses(),
                                                 mechanics::MemberMass::lumped, 20);
    const ModalResult r = modal_analysis(model, std::nullopt);
    ASSERT_GE(r.modes.size(), 4u);
    EXPECT_GE(r.cumulative(r.modes.size() - 1)[0], kMassShareSought);
    EXPECT_LT(r.cumulative(r.modes.size() - 2)[0], kMassShareSought);
    EXPECT_NEAR(r.share(0)[0], 0.613 * 40 / 39, 0.005);
}

// A portal frame of three members with a pinned foot and a joint mass: all its modes take the
// whole moving mass in X and in Y; asking for more than there are is refused.
TEST(ModalAnalysis, AllModesOfAPortalTakeTheWholeMovingMass) {
    testing::FrameSketch sketch;
    sketch.joints = {{0, 0}, {0, 4}, {6, 4}, {6, 0}};
    sketch.members = {{1, 2}, {2, 3, false, true}, {3, 4}};
    sketch.restraints = {{1, {1, 1, 1}}, {4, {1, 1, 0}}};
    sketch.area = 0.09f;
    sketch.inertia = 6.75e-4f;
    const Geometry g = testing::sketch_geometry(sketch);
    MassSources s;
    s.unit_weight = 2400;
    const FrameMasses masses =
        frame_masses(g, true, s, {{6, 4, 3, 0, 0}}, CaseLoads{}, "B:SETTINGS.DAT");
    for (mechanics::MemberMass kind :
         {mechanics::MemberMass::lumped, mechanics::MemberMass::consistent}) {
        const VibrationModel model =
            vibration_model(mechanics::frame_model(g, 2.1e9), masses, kind, 2);
        const ModalResult probe = modal_analysis(model, 1);
        const ModalResult r = modal_analysis(model, probe.mass_freedoms);
        EXPECT_NEAR(r.cumulative(r.modes.size() - 1)[0], 1, 1e-8);
        EXPECT_NEAR(r.cumulative(r.modes.size() - 1)[1], 1, 1e-8);
        EXPECT_THROW(modal_analysis(model, probe.mass_freedoms + 1), TooManyModes);
    }
}

}  // namespace
}  // namespace kaldex::modes
