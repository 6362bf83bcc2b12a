// The AISC 360-16 Commentary benchmark problems and Euler's columns entered as projects in
// English units (feet, pounds, psi, as GEOMETRY.DAT and the load files hold them), analysed by
// the chain and then to second order per combination: units, load signs, divisions and the
// stations along the member all show here. The same cantilever then shows the design
// stiffness (ACI or a factor) and the notional loads.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "second_order/combination_analysis.h"
#include "second_order/tests/project_fixture.h"

namespace kaldex::second_order {
namespace {

using testing::AnalysedProject;

// AISC 360-16 Commentary C2.1: W14x48, E = 29,000 ksi, I = 484 in⁴, A = 14.1 in², L = 28 ft.
constexpr float kLength = 28;                         // ft
constexpr float kInertia = 484.0f / 20736.0f;         // ft⁴
constexpr float kArea = 14.1f / 144.0f;               // ft²
constexpr float kModulus = 29.0e6f;                   // psi
constexpr double kEi = 29.0e6 * 144 * 484.0 / 20736;  // lb·ft²
constexpr double kPi2 = std::numbers::pi * std::numbers::pi;

// A column of `members` equal members from (0, 0) up to (0, 28 ft); DEAD is `lateral`, LIVE a
// load of `p` lb down at the top.
frames::FrameProject column(int members, std::array<int, 3> base, std::array<int, 3> top,
                            const LoadFile& lateral, double p) {
    frames::FrameProject f;
    Geometry& g = f.geometry;
    g.name = "W14X48 COLUMN";
    g.date = "AISC 360-16 C2.1";
    g.e = kModulus;
    for (int j = 0; j <= members; ++j) g.joints.push_back({0, kLength * j / members});
    g.other = {{kInertia, kArea}};
    for (int m = 1; m <= members; ++m) {
        Member mem;
        mem.jj = m;
        mem.jk = m + 1;
        mem.section = 1;
        g.members.push_back(mem);
    }
    g.restraints = {{1, {base[0], base[1], base[2]}}, {members + 1, {top[0], top[1], top[2]}}};
    f.cases[1] = lateral;
    LoadFile live;
    live.iv = 1;
    live.joints = {{members + 1, 0, static_cast<float>(-p), 0}};
    f.cases[2] = live;
    return f;
}

const CombinationResult& named(const std::vector<CombinationResult>& rs, const char* name) {
    for (const CombinationResult& r : rs) {
        if (r.name == name) return r;
    }
    throw std::runtime_error(std::string("no result ") + name);
}

std::vector<CombinationResult> analysed(const AnalysedProject& project) {
    const ProjectResults p = project.results();
    return analyse_combinations(p, member_kinds(p.geometry, 0, {}), {});
}

// The published results of a benchmark at the axial loads of C1 to C4.
struct Published {
    const char* name;
    double moment_kip_in, deflection_in;
};

// DEAD alone and with LIVE by each of `live`, then LIVE alone: C1 to C4 the benchmark's axial
// loads, C5 the column's buckling load.
std::vector<EnvelopeRecord> axial_steps(std::array<float, 3> live) {
    return {{1, 0, 0, 0, 0, 0},
            {1, live[0], 0, 0, 0, 0},
            {1, live[1], 0, 0, 0, 0},
            {1, live[2], 0, 0, 0, 0},
            {0, 1, 0, 0, 0, 0}};
}

const StationValue& at_height(const CombinationResult& r, double x) {
    for (const StationValue& s : r.second.stations[0]) {
        if (std::abs(s.x - x) < 1e-6) return s;
    }
    throw std::runtime_error("no station there");
}

TEST(BenchmarkProjects, AiscCase1PinnedColumnUnderLateralLoad) {
    // 0.200 kip/ft across the column; P = 0, 150, 300, 450 kip: mid-height moment 235, 269,
    // 313, 375 kip·in and deflection 0.197, 0.224, 0.261, 0.311 in.
    LoadFile dead;
    dead.ih = 1;
    LoadGroupRecord wind = frames::horizontal_record({{200, 200, 0, kLength}});
    wind.members = {1};
    dead.records = {wind};
    const AnalysedProject project(2, column(1, {1, 1, 0}, {1, 0, 0}, dead, 150e3),
                                  axial_steps({1, 2, 3}));
    const auto results = analysed(project);
    const Published published[] = {
        {"C1", 235, 0.197}, {"C2", 269, 0.224}, {"C3", 313, 0.261}, {"C4", 375, 0.311}};
    for (const auto& b : published) {
        const CombinationResult& r = named(results, b.name);
        ASSERT_EQ(r.fault, "") << b.name;
        const StationValue& mid = at_height(r, kLength / 2);
        EXPECT_NEAR(std::abs(mid.m) / (b.moment_kip_in * 1000 / 12), 1, 5e-3) << b.name;
        EXPECT_NEAR(std::abs(mid.dx) / (b.deflection_in / 12), 1, 5e-3) << b.name;
    }
    // Along the column, inside its pieces too, the moment is the beam-column's closed form
    // M(x) = w/k² (cos k(L/2 − x) / cos(kL/2) − 1), k² = P/EI (Timoshenko and Gere, Theory of
    // Elastic Stability, 1.11): the axial force times the deflection along the member.
    const CombinationResult& heaviest = named(results, "C4");
    const double w = 200, k = std::sqrt(450e3 / kEi);
    for (const StationValue& s : heaviest.second.stations[0]) {
        const double closed =
            w / (k * k) * (std::cos(k * (kLength / 2 - s.x)) / std::cos(k * kLength / 2) - 1);
        EXPECT_NEAR(std::abs(s.m), closed, 5e-3 * 375 * 1000 / 12) << "x = " << s.x;
    }
    // Euler: π²EI/L² over the 150 kip of LIVE.
    const CombinationResult& live = named(results, "C5");
    ASSERT_TRUE(live.critical_load_factor);
    EXPECT_NEAR(*live.critical_load_factor / (kPi2 * kEi / (kLength * kLength) / 150e3), 1, 1e-3);
}

TEST(BenchmarkProjects, AiscCase2CantileverWithLateralLoadAtTheTop) {
    // 1 kip across the top; P = 0, 100, 150, 200 kip: base moment 336, 469, 598, 848 kip·in and
    // top deflection 0.901, 1.33, 1.75, 2.56 in.
    LoadFile dead;
    dead.joints = {{2, 1000, 0, 0}};
    const AnalysedProject project(2, column(1, {1, 1, 1}, {0, 0, 0}, dead, 100e3),
                                  axial_steps({1, 1.5f, 2}));
    const auto results = analysed(project);
    const Published published[] = {
        {"C1", 336, 0.901}, {"C2", 469, 1.33}, {"C3", 598, 1.75}, {"C4", 848, 2.56}};
    for (const auto& b : published) {
        const CombinationResult& r = named(results, b.name);
        ASSERT_EQ(r.fault, "") << b.name;
        EXPECT_NEAR(std::abs(r.second.end_actions[0](2)) / (b.moment_kip_in * 1000 / 12), 1, 5e-3)
            << b.name;
        EXPECT_NEAR(r.second.displacements[1][0] / (b.deflection_in / 12), 1, 5e-3) << b.name;
    }
    const CombinationResult& live = named(results, "C5");
    ASSERT_TRUE(live.critical_load_factor);
    EXPECT_NEAR(*live.critical_load_factor / (kPi2 * kEi / (4 * kLength * kLength) / 100e3), 1,
                1e-3);
}

TEST(BenchmarkProjects, FixedEndedColumnOfTwoMembersBucklesAtFourTimesEuler) {
    LoadFile none;
    const AnalysedProject project(2, column(2, {1, 1, 1}, {1, 0, 1}, none, 100e3),
                                  {{0, 1, 0, 0, 0, 0}});
    const auto results = analysed(project);
    const CombinationResult& r = named(results, "C1");
    ASSERT_TRUE(r.critical_load_factor);
    EXPECT_NEAR(*r.critical_load_factor / (4 * kPi2 * kEi / (kLength * kLength) / 100e3), 1, 1e-3);
    // Pure compression of a straight column: the second order has nothing to add.
    EXPECT_EQ(r.fault, "");
    EXPECT_NEAR(r.sway, 0, 1e-12);
}

}  // namespace
}  // namespace kaldex::second_order

namespace kaldex::second_order {
namespace {

// The cantilever of AISC case 2: DEAD 1 kip across the top, LIVE 100 kip down on it.
AnalysedProject cantilever(const std::vector<EnvelopeRecord>& combinations) {
    LoadFile dead;
    dead.joints = {{2, 1000, 0, 0}};
    return AnalysedProject(2, column(1, {1, 1, 1}, {0, 0, 0}, dead, 100e3), combinations);
}

std::vector<CombinationResult> analysed_with(const AnalysedProject& project,
                                             const SecondOrderSettings& settings) {
    const ProjectResults p = project.results();
    return analyse_combinations(p, member_kinds(p.geometry, 0, {}), {settings, {}});
}

TEST(DesignStiffness, AciGivesAColumnSevenTenthsOfItsInertiaAndAFactorScalesEIAndEA) {
    const AnalysedProject project = cantilever({{1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}});
    const auto full = analysed_with(project, {});
    const auto aci = analysed_with(project, {{true, 1}, 0});
    const auto reduced = analysed_with(project, {{false, 0.8}, 0});
    const double sway = full[0].first_sway;
    EXPECT_NEAR(aci[0].first_sway / sway, 1 / kAciColumnInertia, 1e-9);
    EXPECT_NEAR(reduced[0].first_sway / sway, 1 / 0.8, 1e-9);
    // The axial shortening under LIVE goes with EA: 1.0 Ag for ACI, the factor otherwise.
    const double shortening = full[1].first.displacements[1][1];
    EXPECT_NEAR(aci[1].first.displacements[1][1] / shortening, 1, 1e-9);
    EXPECT_NEAR(reduced[1].first.displacements[1][1] / shortening, 1 / 0.8, 1e-9);
    EXPECT_NEAR(*aci[1].critical_load_factor / *full[1].critical_load_factor, kAciColumnInertia,
                1e-6);
}

TEST(NotionalLoads, BothWaysWithoutLateralLoadAndTheSwaysWayWithIt) {
    const AnalysedProject project = cantilever({{1, 1, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}});
    const auto results = analysed_with(project, {{}, 0.002});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].name, "C1");
    EXPECT_EQ(results[0].notional_sign, 1);
    EXPECT_EQ(results[1].name, "C2+N");
    EXPECT_EQ(results[2].name, "C2-N");
    // 0.002 of the 100 kip at the top: a cantilever's H L³/(3 EI) either way in first order.
    const double sway = 0.002 * 100e3 * kLength * kLength * kLength / (3 * kEi);
    EXPECT_NEAR(results[1].first_sway / sway, 1, 1e-4);
    EXPECT_NEAR(results[2].first_sway / -sway, 1, 1e-4);
    const auto plain = analysed_with(project, {});
    EXPECT_NEAR(results[0].first_sway - plain[0].first_sway, sway, 1e-4 * sway);
}

}  // namespace
}  // namespace kaldex::second_order
