// The design of whole projects: the hand-worked simply supported beam of the export's test data
// (both sides of its point load, its live-load deflection), the portal's columns with the least
// bars that hold them, SI against US, and the data's faults.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "common/errors.h"
#include "common/project_files.h"
#include "common/result_file.h"
#include "design/aci318/deflection.h"
#include "design/aci318/flexure.h"
#include "design/aci318/interaction_diagram.h"
#include "design/design_program.h"
#include "design/member_list.h"
#include "post/stations.h"

namespace kaldex::design {
namespace {

namespace fs = std::filesystem;

constexpr double kG = 9.80665;  // N in one kgf

// A copy of a project of export/testdata in a folder of its own.
class DesignProject : public ::testing::Test {
  protected:
    void use(const std::string& project) {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("kaldex-design-" + std::to_string(rd()));
        fs::copy(fs::path(KALDEX_SOURCE_DIR) / "export/testdata" / project, root_,
                 fs::copy_options::recursive);
        fs::remove_all(root_ / "expected");
    }
    void TearDown() override { fs::remove_all(root_); }
    void settings(const std::string& text) { std::ofstream(root_ / "B" / "SETTINGS.DAT") << text; }
    ProjectDesign design(UnitChoice units = UnitChoice::project, std::vector<int> members = {}) {
        notes_.str("");
        return design_project(startup(root_), {units, members}, notes_);
    }
    fs::path root_;
    std::ostringstream notes_;
};

const BeamRow* row_at(const BeamDesign& b, double x, const std::string& combination, bool after) {
    const BeamRow* found = nullptr;
    for (const BeamRow& r : b.rows) {
        if (std::abs(r.x - x) > 1e-6 || r.combination != combination) continue;
        if (!found || after) found = &r;
    }
    return found;
}

// L = 10 m, 30 × 60 cm; C1 = 1.4 DEAD (100 kg/m) + 1.7 LIVE (1000 kg at x = 4 m): at x = 4 m
// Mu = 1.4·1200 + 1.7·2400 = 5760 kg·m, Vu = 1.4·100 + 1.7·600 = 1160 kg before the load and
// 140 − 1.7·400 = −540 kg after it.
TEST_F(DesignProject, HandWorkedBeamOnBothSidesOfItsPointLoad) {
    use("beam");
    const ProjectDesign d = design();
    ASSERT_EQ(d.members.size(), 1u);
    const MemberDesign& m = d.members[0];
    ASSERT_TRUE(m.beam);
    const BeamRow* before = row_at(*m.beam, 4000, "C1", false);
    const BeamRow* after = row_at(*m.beam, 4000, "C1", true);
    ASSERT_TRUE(before && after && before != after);
    EXPECT_NEAR(before->mu, 5760 * kG * 1000, 5760 * kG * 1000 * 1e-5);
    EXPECT_NEAR(before->vu, 1160 * kG, 1160 * kG * 1e-5);
    EXPECT_NEAR(after->vu, -540 * kG, 540 * kG * 1e-5);
    // The bottom steel for that moment, with As,min where it governs (9.6.1.3).
    const aci318::Materials mat{d.data.fc, d.data.fy};
    const double dd = m.beam->d;
    const double as = aci318::required_steel(aci318::CodeUnits::si, mat, 300, dd, 0, before->mu).as;
    const double as_min = aci318::minimum_steel(aci318::CodeUnits::si, mat, 300, dd);
    EXPECT_NEAR(before->bottom.required, std::max(as, std::min(as_min, 4.0 / 3.0 * as)), 1e-6);
    EXPECT_GE(before->bottom.provided, before->bottom.required);
    EXPECT_GE(before->phi_mn, before->mu);
    EXPECT_EQ(m.verdict.status, "OK");
    // Stirrups are set out at whole steps of 25 mm within the code's spacing, so a station
    // whose shear needs them is used a little below its strength, not at 1 by construction.
    for (const BeamRow& r : m.beam->rows) {
        EXPECT_NEAR(std::fmod(r.spacing, 25.0), 0, 1e-9) << r.spacing << " at " << r.x;
        EXPECT_LE(r.utilisation, 1 + 1e-9);
    }
}

// The live part of D + L: 1000 kg at a = 4 m of L = 10 m deflects at most
// P·a·(L² − a²)^1.5/(9·√3·L·EI) with the analysis's E = 250 000 kg/cm² and Ig; the design
// replaces them by Ec = 4700·√f'c and Ie of the largest service moment, 1200 + 2400 kg·m at
// x = 4 m, which is beyond (2/3)·Mcr.
TEST_F(DesignProject, LiveLoadDeflectionOfTheHandWorkedBeam) {
    use("beam");
    const ProjectDesign d = design();
    const MemberDesign& m = d.members[0];
    ASSERT_EQ(m.deflections.size(), 2u);
    const DeflectionRow& live = m.deflections[0];
    EXPECT_EQ(live.part, DeflectionPart::live);
    double bottom = 0;
    for (const BeamRow& r : m.beam->rows) bottom = std::max(bottom, r.bottom.provided);
    const double ie = aci318::effective_inertia(
        aci318::CodeUnits::si, {300, 600, m.beam->d, bottom, d.data.fc}, 3600 * kG * 1000);
    EXPECT_LT(ie, live.ig);
    EXPECT_NEAR(live.ie, ie, ie * 1e-6);
    const double ei = 250000 * kG / 100 * live.ig;  // N·mm²
    const double p = 1000 * kG, a = 4000, l = 10000;
    const double exact = p * a * std::pow(l * l - a * a, 1.5) / (9 * std::sqrt(3.0) * l * ei);
    const double ratio = (250000 * kG / 100 * live.ig) / (4700 * std::sqrt(d.data.fc) * ie);
    EXPECT_NEAR(live.deflection / (exact * ratio), 1, 0.01);
    EXPECT_NEAR(live.span_ratio, l / live.deflection, 1e-6);
    EXPECT_EQ(live.status, "OK");
    // After attachment: the sustained DEAD part times λΔ = 2/(1 + 50·ρ') on top of the live.
    EXPECT_GT(m.deflections[1].deflection, live.deflection);
}

TEST_F(DesignProject, SameDesignInSiAndUsUnits) {
    use("beam");
    const ProjectDesign si = design(UnitChoice::si), us = design(UnitChoice::us);
    // The same bars (19 is #6) at the same depth: the steel for strength is the same; the
    // minimum steel and the shear differ by the rounding of the code's two sets of constants.
    const BeamRow* a = row_at(*si.members[0].beam, 4000, "C1", false);
    const BeamRow* b = row_at(*us.members[0].beam, 4000, "C1", false);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->bottom.required / b->bottom.required, 1, 0.02);
    EXPECT_NEAR(a->phi_mn / b->phi_mn, 1, 1e-9);
    EXPECT_NEAR(a->phi_vc / b->phi_vc, 1, 0.03);
    EXPECT_EQ(us.data.bar.name, "#6");
    const nlohmann::json doc = design_document(us, DesignUnits(UnitSystem::metric, UnitChoice::us));
    EXPECT_EQ(doc["labels"]["moment"], "kip-ft");
    EXPECT_EQ(doc["units"], "us");
}

// The portal's columns get the least bars, in pairs from 1 %, that hold every demand.
TEST_F(DesignProject, ColumnsTakeTheLeastBarsThatHold) {
    use("portal");
    const ProjectDesign d = design();
    int columns = 0;
    for (const MemberDesign& m : d.members) {
        if (!m.column) continue;
        ++columns;
        const ColumnDesign& c = *m.column;
        EXPECT_GE(c.ratio, 0.01);
        double largest = 0;
        for (const ColumnRow& r : c.rows) largest = std::max(largest, r.utilisation);
        EXPECT_LE(largest, 1);
        EXPECT_EQ(m.verdict.status, "OK");
        // Two bars fewer either drop below 1 % or let a demand out.
        ColumnBars fewer = c.bars;
        fewer.per_face -= 1;
        const double ag = m.section->b * m.section->h;
        if (2 * fewer.per_face * d.data.bar.area >= 0.01 * ag) {
            const aci318::InteractionDiagram weaker = aci318::interaction_diagram(
                aci318::CodeUnits::si,
                column_section(d.data, *m.section, fewer, c.ties.bar.diameter));
            bool outside = false;
            for (const ColumnRow& r : c.rows)
                outside = outside || aci318::strength_on_ray(weaker, r.pu, r.mu).utilisation > 1;
            EXPECT_TRUE(outside) << m.member;
        }
    }
    EXPECT_EQ(columns, 2);
    EXPECT_NE(notes_.str().find("frame taken as non-sway"), std::string::npos);
}

// A second-order result of stiffness "aci" for C1 of the beam: the first-order end actions and,
// along the member, the first-order moments plus 1000·sin(π·x/L) kg·m (the axial force on the
// member's deflection), with a sway of 1.2 times the first-order one (Q = 1/6).
void save_second_order(const Config& cfg, const std::string& fault) {
    const ProjectResults p = read_project_results(cfg);
    std::vector<post::MemberState> states;
    for (const CaseResults& c : p.cases) states.push_back(post::member_state(p, c, 1));
    std::vector<const post::MemberState*> pointers;
    std::vector<float> factors;
    for (std::size_t i = 0; i < states.size(); ++i) {
        pointers.push_back(&states[i]);
        factors.push_back(
            p.combinations[0].factors[static_cast<std::size_t>(p.cases[i].case_index - 1)]);
    }
    const post::MemberState s = post::combined_state(pointers, factors);
    std::vector<post::Station> at;
    for (int i = 0; i <= 20; ++i) at.push_back({0.5f * i, post::PointKind::grid, true});
    nlohmann::json stations = nlohmann::json::array();
    for (const post::StationValues& v : post::station_values(s, at))
        stations.push_back(
            {v.station.x, v.n, v.v, v.m + 1000 * std::sin(M_PI * v.station.x / 10), 0, 0});
    const nlohmann::json set = {
        {"name", "C1"},
        {"combination", 1},
        {"fault", fault},
        {"first_order_sway", 1.0},
        {"sway", 1.2},
        {"second_order",
         {{"end_actions", {std::vector<float>(s.end_actions.begin(), s.end_actions.end())}},
          {"stations", {stations}}}}};
    save_result(cfg, second_order_file(cfg),
                {{"stiffness", "aci"}, {"notional", 0}, {"combinations", {set}}},
                input_fingerprint(analysis_inputs(cfg)));
}

TEST_F(DesignProject, SecondOrderMomentsAsTheyAre) {
    use("beam");
    save_second_order(startup(root_), "");
    const ProjectDesign d = design();
    EXPECT_TRUE(d.second_order_moments);
    EXPECT_TRUE(d.sway);
    EXPECT_EQ(d.sway_decided_by, "stability index Q = 0.167");
    const BeamDesign& b = *d.members[0].beam;
    const BeamRow* r = row_at(b, 4000, "C1", false);
    ASSERT_TRUE(r);
    const double expected = (5760 + 1000 * std::sin(0.4 * M_PI)) * kG * 1000;
    EXPECT_NEAR(r->mu, expected, expected * 1e-5);
    // Only the sets of the second-order analysis are designed.
    for (const BeamRow& row : b.rows) EXPECT_EQ(row.combination, "C1");
    // A set the analysis could not take to second order stops the design.
    save_second_order(startup(root_), "exceeds its critical load");
    EXPECT_THROW(design(), DataError);
}

TEST_F(DesignProject, DataFromTheEnvelopeAndTheSettings) {
    use("beam");
    // ENVELOPE.INF's f'c and fy are in kg/cm².
    const ProjectDesign from_envelope = design();
    settings(R"({"design": {"fc": 30, "fy": 500, "bar": "#8", "clear_cover": 40}})");
    const ProjectDesign from_settings = design();
    EXPECT_NE(from_envelope.data.fc, 30);
    EXPECT_DOUBLE_EQ(from_settings.data.fc, 30);
    EXPECT_DOUBLE_EQ(from_settings.data.fyt, 500);
    EXPECT_EQ(from_settings.data.bar.name, "25");  // shown in the SI name
    EXPECT_DOUBLE_EQ(from_settings.data.clear_cover, 40);
}

TEST_F(DesignProject, FaultsOfTheData) {
    use("beam");
    struct Case {
        const char* settings;
        const char* fault;
    };
    for (const Case& c : {
             Case{R"({"design": {"fc": -3}})",
                  "B:SETTINGS.DAT: design.fc: must be a number above 0"},
             Case{R"({"design": {"fcc": 30}})",
                  "B:SETTINGS.DAT: design.fcc: unknown key (did you mean fc?)"},
             Case{R"({"design": {"bar": "#12"}})",
                  "B:SETTINGS.DAT: design.bar: must be a bar size \"#3\" to \"#11\" or \"10\" to "
                  "\"36\""},
             Case{R"({"design": {"sustained": ["DEAD", "SNOW"]}})",
                  "B:SETTINGS.DAT: design.sustained: \"SNOW\" is not a load case code"},
             Case{R"({"design": {"deflections": [{"factors": {"LIVE": 1}, "limit": 20}]}})",
                  "B:SETTINGS.DAT: design.deflections[0].limit: must be a number from 60 to 2000 "
                  "(L/limit)"},
             Case{R"({"design": {"frame": "sway"}})",
                  "the frame is a sway frame: run kaldex analyse --second-order --stiffness aci "
                  "first"},
         }) {
        settings(c.settings);
        try {
            design();
            ADD_FAILURE() << c.settings;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.fault);
        }
    }
    settings("{}");
    EXPECT_THROW(design(UnitChoice::si, {2}), DataError);
}

TEST(MemberList, NumbersAndRanges) {
    std::vector<int> m;
    std::string fault;
    ASSERT_TRUE(parse_member_list("1,4-6,9", m, fault));
    EXPECT_EQ(m, (std::vector<int>{1, 4, 5, 6, 9}));
    for (const char* bad : {"0", "3-1", "a", "1,,2", "2-"})
        EXPECT_FALSE(parse_member_list(bad, m, fault)) << bad;
    ASSERT_TRUE(parse_member_list("", m, fault));
    EXPECT_TRUE(m.empty());
}

}  // namespace
}  // namespace kaldex::design
