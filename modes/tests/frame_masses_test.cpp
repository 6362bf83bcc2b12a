// Masses from the project: the members' own weight, the loads' weights shared as the fixed-end
// shears share them, the extra joint masses by their coordinates, and the sources of a run.
#include "modes/frame_masses.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "modes/mass_sources.h"
#include "modes/tests/frame_fixture.h"

namespace kaldex::modes {
namespace {

Member beam_member(float length, float cos, float sin, bool released_j, bool released_k) {
    Member m;
    m.length = length;
    m.cos = cos;
    m.sin = sin;
    m.release_j = released_j ? 1 : 0;
    m.release_k = released_k ? 1 : 0;
    return m;
}

// The share of a downward point force P at a from J of a beam of span L taken by the end J:
// fixed at both ends P b²(L + 2a)/L³, propped (K fixed, J pinned) P b²(3L − b)/(2L³), simply
// supported P b/L, and fixed at J, pinned at K, P − P a²(3L − a)/(2L³) (AISC Steel
// Construction Manual, 15th ed., table 3-23, cases 7, 13 and 18).
TEST(EndWeights, PointLoadIsSharedAsTheFixedEndShearsShareIt) {
    const float l = 8;
    const double a = 2, b = l - a, p = 1000;
    struct Case {
        const char* name;
        bool released_j, released_k;
        double share_j;
    };
    const Case cases[] = {
        {"fixed at both ends", false, false, b * b * (l + 2 * a) / (l * l * l)},
        {"released at J", true, false, b * b * (3 * l - b) / (2 * l * l * l)},
        {"released at K", false, true, 1 - a * a * (3 * l - a) / (2 * l * l * l)},
        {"released at both ends", true, true, b / l},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemberLoads loads;
        loads.points.push_back({static_cast<float>(a), 0, static_cast<float>(-p)});
        const std::array<double, 2> w =
            end_weights(beam_member(l, 1, 0, c.released_j, c.released_k), loads);
        EXPECT_NEAR(w[0], p * c.share_j, 1e-3);
        EXPECT_NEAR(w[0] + w[1], p, 1e-3);
    }
}

// A uniform load on part of a beam, and on an inclined member (its weight split across and
// along the member): the ends carry the whole weight; a full uniform load on a fixed beam gives
// wL/2 at each end.
TEST(EndWeights, LineLoadsKeepTheirWholeWeight) {
    MemberLoads full;
    full.lines.push_back({0, 6, 0, 0, -300, -300});
    const std::array<double, 2> w = end_weights(beam_member(6, 1, 0, false, false), full);
    EXPECT_NEAR(w[0], 900, 1e-3);
    EXPECT_NEAR(w[1], 900, 1e-3);

    // 500 downward per length over 0.5 .. 3.5 of a member at 3-4-5 slope, in member axes.
    const double c = 0.8, s = 0.6, q = 500;
    MemberLoads sloped;
    sloped.lines.push_back({0.5f, 3.5f, static_cast<float>(-q * s), static_cast<float>(-q * s),
                            static_cast<float>(-q * c), static_cast<float>(-q * c)});
    const std::array<double, 2> e = end_weights(
        beam_member(5, static_cast<float>(c), static_cast<float>(s), false, true), sloped);
    EXPECT_NEAR(e[0] + e[1], q * 3, 1e-2);
    EXPECT_GT(e[0], e[1]);  // nearer J, and J is the held end
}

TEST(FrameMasses, SelfWeightLoadsAndExtraMassesGoToTheirJoints) {
    testing::FrameSketch sketch;
    sketch.joints = {{0, 0}, {0, 3}, {4, 3}};
    sketch.members = {{1, 2}, {2, 3}};
    sketch.restraints = {{1, {1, 1, 1}}};
    sketch.area = 0.12f;
    const Geometry g = testing::sketch_geometry(sketch);
    LoadFile dead;
    dead.joints = {{3, 50, -2000, 0}, {2, 0, 700, 0}};  // an upward load is no weight
    LoadGroupRecord beam;
    beam.members = {2};
    beam.distributed = {{1000, 1000, 0, 4}};
    dead.records = {beam};
    CaseLoads loads;
    loads[1] = dead;
    MassSources sources;
    sources.load_factors[1] = 0.5;
    sources.unit_weight = 2400;
    const std::vector<JointMass> extra = {{4, 3, 10, 20, 5}};

    const FrameMasses m = frame_masses(g, true, sources, extra, loads, "B:SETTINGS.DAT");
    const double gravity = 9.80665;
    ASSERT_EQ(m.joints.size(), 3u);
    const double area = sketch.area;  // as stored, in single precision
    EXPECT_NEAR(m.mass_per_length[0], 2400 * area / gravity, 1e-9);
    EXPECT_NEAR(m.joints[0].self, 2400 * area * 1.5 / gravity, 1e-6);
    EXPECT_NEAR(m.joints[1].self, 2400 * area * 3.5 / gravity, 1e-6);
    // Joint 2: half the beam's 4,000; joint 3: the other half and 2,000.
    EXPECT_NEAR(m.joints[1].loads, 0.5 * 2000 / gravity, 1e-6);
    EXPECT_NEAR(m.joints[2].loads, 0.5 * (2000 + 2000) / gravity, 1e-6);
    EXPECT_DOUBLE_EQ(m.joints[2].extra_x, 10);
    EXPECT_NEAR(m.joints[2].my() - m.joints[2].mx(), 10, 1e-12);
    EXPECT_DOUBLE_EQ(m.joints[2].rotational, 5);

    try {
        frame_masses(g, true, sources, {{0, 0}, {4.2, 3}}, loads, "B:SETTINGS.DAT");
        FAIL() << "a joint mass away from every joint was taken";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "B:SETTINGS.DAT: masses.joint_masses[1]: no joint at (4.2, 3)");
    }
}

TEST(MassSources, OptionAndSettingsAndTheDeadDefault) {
    MassSettings settings;
    const MassSources none = mass_sources(settings, std::nullopt);
    EXPECT_TRUE(none.dead_by_default);
    EXPECT_EQ(none.load_factors[1], 1.0);

    settings.unit_weight = 2400;
    settings.load_factors[2] = 0.25;
    const MassSources set = mass_sources(settings, std::nullopt);
    EXPECT_FALSE(set.dead_by_default);
    EXPECT_EQ(set.load_factors[1], 0.0);
    EXPECT_EQ(set.unit_weight, 2400);
    EXPECT_EQ(sources_text(set), "LIVE 0.25, self-weight 2400");

    const MassSources option = mass_sources(settings, "DEAD=1,LIVE=0.5,self");
    EXPECT_EQ(sources_text(option), "DEAD 1, LIVE 0.5, self-weight 2400");
    EXPECT_EQ(mass_sources(settings, "DEAD=1").unit_weight, 0);

    const std::pair<const char*, const char*> wrong[] = {
        {"DEAD=1,TEMP=1",
         "--mass: TEMP=1: not CASE=FACTOR of DEAD, LIVE, WIND, SISM or EART, nor self"},
        {"DEAD=x", "--mass: the factor of DEAD must be a number of 0 or more"},
        {"DEAD=-1", "--mass: the factor of DEAD must be a number of 0 or more"},
        {"DEAD=1,DEAD=2", "--mass: DEAD named twice"},
        {"", "--mass: : not CASE=FACTOR of DEAD, LIVE, WIND, SISM or EART, nor self"},
    };
    for (const auto& [text, message] : wrong) {
        try {
            mass_sources(settings, text);
            ADD_FAILURE() << text << " was taken";
        } catch (const MassOptionError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    EXPECT_THROW(mass_sources(MassSettings{}, "self"), MassOptionError);
}

}  // namespace
}  // namespace kaldex::modes
