// The first-order solution of the mechanics layer against closed forms of beam theory (Gere and
// Timoshenko, Mechanics of Materials, 4th ed., Appendix G: deflections and slopes of cantilever
// and simple beams; fixed-end and propped-cantilever actions from its Appendix H / any table of
// fixed-end moments), to 1e-10 of each value. Units are arbitrary: EA and EI typed in.
#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/linear_solve.h"
#include "mechanics/tests/model_fixture.h"

namespace kaldex::mechanics {
namespace {

using namespace testing;  // the hand-made frames and their supports

constexpr double kEA = 3.0e5, kEI = 2.5e3, kL = 4.0;

void expect_close(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-10 * std::fabs(expected) + 1e-13) << what;
}

FirstOrder solved(const FrameModel& f, const LoadSet& loads) {
    const Solved<FirstOrder> s = first_order(f, loads);
    EXPECT_TRUE(s) << s.refusal;
    return s ? *s : FirstOrder{};
}

// A horizontal cantilever fixed at joint 0, free at joint 1.
FrameModel cantilever() {
    return hand_frame({{0, 0, kFixed}, {kL, 0, kFree}}, {{0, 1}}, kEA, kEI);
}

TEST(FirstOrder, CantileverUnderATipLoad) {
    const FrameModel f = cantilever();
    LoadSet loads = empty_loads(f);
    const double p = 7.0, h = 3.0;  // down and along the axis
    loads.joints[1] = {h, -p, 0};
    const FirstOrder r = solved(f, loads);
    expect_close(r.displacements[1][1], -p * kL * kL * kL / (3 * kEI), "tip deflection PL^3/3EI");
    expect_close(r.displacements[1][2], -p * kL * kL / (2 * kEI), "tip slope PL^2/2EI");
    expect_close(r.displacements[1][0], h * kL / kEA, "extension HL/EA");
    // Support: up P, back H, counter-clockwise PL; the member's end J: tension H, shear P
    // upward, moment PL counter-clockwise on the member.
    expect_close(r.reactions[0][0], -h, "reaction X");
    expect_close(r.reactions[0][1], p, "reaction Y");
    expect_close(r.reactions[0][2], p * kL, "support moment PL");
    expect_close(r.end_actions[0](0), -h, "axial at J");
    expect_close(r.end_actions[0](1), p, "shear at J");
    expect_close(r.end_actions[0](2), p * kL, "moment at J");
    expect_close(r.end_actions[0](5), 0, "moment at the free end");
}

TEST(FirstOrder, CantileverUnderAUniformLoad) {
    const FrameModel f = cantilever();
    LoadSet loads = empty_loads(f);
    const double w = 2.0;
    loads.members[0].lines.push_back({0, kL, 0, 0, -w, -w});
    const FirstOrder r = solved(f, loads);
    expect_close(r.displacements[1][1], -w * std::pow(kL, 4) / (8 * kEI), "wL^4/8EI");
    expect_close(r.displacements[1][2], -w * std::pow(kL, 3) / (6 * kEI), "wL^3/6EI");
    expect_close(r.reactions[0][1], w * kL, "reaction wL");
    expect_close(r.reactions[0][2], w * kL * kL / 2, "support moment wL^2/2");
}

// Two members meet at midspan, so that the midspan deflection is a joint's.
TEST(FirstOrder, FixedFixedBeamUnderAUniformLoad) {
    const FrameModel f = hand_frame({{0, 0, kFixed}, {kL / 2, 0, kFree}, {kL, 0, kFixed}},
                                    {{0, 1}, {1, 2}}, kEA, kEI);
    LoadSet loads = empty_loads(f);
    const double w = 5.0;
    for (auto& m : loads.members) m.lines.push_back({0, kL / 2, 0, 0, -w, -w});
    const FirstOrder r = solved(f, loads);
    expect_close(r.displacements[1][1], -w * std::pow(kL, 4) / (384 * kEI), "wL^4/384EI");
    expect_close(r.displacements[1][2], 0, "no slope at midspan");
    expect_close(r.end_actions[0](2), w * kL * kL / 12, "end moment wL^2/12 at J");
    expect_close(r.end_actions[1](5), -w * kL * kL / 12, "end moment wL^2/12 at K");
    expect_close(r.end_actions[0](5), w * kL * kL / 24, "midspan moment wL^2/24 (sagging)");
    expect_close(r.reactions[2][1], w * kL / 2, "reaction wL/2");
}

// The same propped cantilever twice: held by a roller at K, and by a member end released onto a
// fixed support (the release rule must give the same member).
TEST(FirstOrder, ProppedCantileverAndAReleasedEnd) {
    const double w = 3.0;
    for (bool released : {false, true}) {
        SCOPED_TRACE(released ? "released end on a fixed joint" : "roller");
        const FrameModel f = hand_frame({{0, 0, kFixed}, {kL, 0, released ? kFixed : kPinned}},
                                        {{0, 1, false, released}}, kEA, kEI);
        LoadSet loads = empty_loads(f);
        loads.members[0].lines.push_back({0, kL, 0, 0, -w, -w});
        const FirstOrder r = solved(f, loads);
        expect_close(r.reactions[1][1], 3 * w * kL / 8, "prop reaction 3wL/8");
        expect_close(r.reactions[0][1], 5 * w * kL / 8, "fixed reaction 5wL/8");
        expect_close(r.end_actions[0](2), w * kL * kL / 8, "fixed-end moment wL^2/8");
        expect_close(r.end_actions[0](5), 0, "no moment at the prop");
        expect_close(r.reactions[1][2], 0, "the fixed joint takes no moment through a release");
        if (!released) {
            expect_close(r.displacements[1][2], w * std::pow(kL, 3) / (48 * kEI), "wL^3/48EI");
        }
    }
}

// A portal pinned at joint 0 and on a roller at joint 3: statically determinate, so its forces
// are statics and its sway under H at joint 1 is the virtual work of bending and axial force:
// H h^2 (h + L) / 3EI + 2 H h^3 / (L^2 EA).
TEST(FirstOrder, DeterminatePortalByHand) {
    const double h = 3.0, span = 5.0, push = 4.0, w = 1.5;
    const FrameModel f =
        hand_frame({{0, 0, kPinned}, {0, h, kFree}, {span, h, kFree}, {span, 0, kRoller}},
                   {{0, 1}, {1, 2}, {2, 3}}, kEA, kEI);
    LoadSet loads = empty_loads(f);
    loads.joints[1].x = push;
    FirstOrder r = solved(f, loads);
    expect_close(r.displacements[1][0],
                 push * h * h * (h + span) / (3 * kEI) + 2 * push * h * h * h / (span * span * kEA),
                 "sway by virtual work");
    expect_close(r.reactions[0][0], -push, "pin takes H");
    expect_close(r.reactions[3][1], push * h / span, "roller Hh/L");
    expect_close(r.end_actions[1](2), -push * h, "knee moment Hh, sagging the beam");
    // With a uniform load on the beam too: the roller's share by moments about the pin.
    loads.members[1].lines.push_back({0, span, 0, 0, -w, -w});
    r = solved(f, loads);
    expect_close(r.reactions[3][1], push * h / span + w * span / 2, "Hh/L + wL/2");
    expect_close(r.reactions[0][1], w * span / 2 - push * h / span, "wL/2 - Hh/L");
}

// Free thermal deformation of a cantilever: no forces, tip moved by the strain and curvature
// integrated (eL along, kL^2/2 across, kL turned); held at both ends, the forces that undo them.
TEST(FirstOrder, Thermal) {
    const double strain = 1.2e-4, curvature = 3.0e-4;
    LoadSet loads = empty_loads(cantilever());
    loads.members[0].thermal_strain = strain;
    loads.members[0].thermal_curvature = curvature;
    const FirstOrder free = solved(cantilever(), loads);
    expect_close(free.displacements[1][0], strain * kL, "eL");
    expect_close(free.displacements[1][1], curvature * kL * kL / 2, "kL^2/2");
    expect_close(free.displacements[1][2], curvature * kL, "kL");
    expect_close(free.reactions[0][1], 0, "no reaction");

    const FrameModel held = hand_frame({{0, 0, kFixed}, {kL, 0, kFixed}}, {{0, 1}}, kEA, kEI);
    const FirstOrder r = solved(held, loads);
    expect_close(r.end_actions[0](0), kEA * strain, "compressed by EA e (force on J toward K)");
    expect_close(r.end_actions[0](2), kEI * curvature, "end moment EI k");
    expect_close(r.end_actions[0](5), -kEI * curvature, "end moment at K");
    expect_close(r.end_actions[0](1), 0, "no shear");
}

struct MechanismCase {
    const char* name;
    FrameModel frame;
    const char* place;  // in the refusal
};

// A mechanism is refused with the place where nothing holds the frame, also when rounding
// leaves a pivot that is small instead of zero (the hinged portal).
TEST(FirstOrder, AMechanismIsRefusedNamingTheFreedom) {
    const std::array<bool, 3> pinned_no_turn{true, true, true}, free_no_turn{false, false, true};
    const MechanismCase cases[] = {
        {"two bars in line",
         hand_frame({{0, 0, pinned_no_turn}, {kL, 0, free_no_turn}, {2 * kL, 0, pinned_no_turn}},
                    {{0, 1, true, true}, {1, 2, true, true}}, kEA, kEI),
         "joint 2, Y translation"},
        {"a hinge on both sides of a joint",
         hand_frame({{0, 0, kFixed}, {kL, 0, kFree}, {2 * kL, 0, kFixed}},
                    {{0, 1, false, true}, {1, 2, true, false}}, kEA, kEI),
         "joint 2, rotation"},
        {"portal with four hinges",
         hand_frame({{0, 0, kPinned}, {0, 3.1, kFree}, {4.7, 3.1, kFree}, {4.7, 0, kPinned}},
                    {{0, 1, false, true}, {1, 2}, {2, 3, true, false}}, kEA, kEI),
         "joint"},
    };
    for (const MechanismCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSet loads = empty_loads(c.frame);
        loads.joints[1] = {1, -1, 0};
        const Solved<FirstOrder> s = first_order(c.frame, loads);
        EXPECT_FALSE(s);
        EXPECT_NE(s.refusal.find("mechanism"), std::string::npos) << s.refusal;
        EXPECT_NE(s.refusal.find(c.place), std::string::npos) << s.refusal;
    }
}

}  // namespace
}  // namespace kaldex::mechanics
