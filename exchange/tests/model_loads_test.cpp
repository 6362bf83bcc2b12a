// The flat loads of a model turned into the suite's records: intensities per length and per
// projection on a rafter, a local load's two records and its closed-form reactions, many loads
// on one member in one record, joint loads summed, the self-weight, and what the records cannot
// hold refused with the entry's place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/geometry.h"
#include "common/load_cases.h"
#include "common/loads.h"
#include "common/project_files.h"
#include "common/results.h"
#include "import_fixture.h"

namespace kaldex::test {
namespace {

// A gable of slope 15/40: columns 1-2 and 5-4, rafters 2-3 and 3-4.
std::string gable(const std::string& loads) {
    return R"({"project": {"name": "GABLE", "date": "03/01/2027"}, "units": "metric",
      "modulus": 217370.6, "thermal_coefficient": 0,
      "joints": [{"x": 0, "y": 0}, {"x": 0, "y": 6}, {"x": 4, "y": 7.5}, {"x": 8, "y": 6},
                 {"x": 8, "y": 0}],
      "restraints": [{"joint": 1, "x": 1, "y": 1, "rotation": 1},
                     {"joint": 5, "x": 1, "y": 1, "rotation": 1}],
      "sections": [{"b": 30, "h": 40}, {"b": 25, "h": 45}],
      "members": [{"jj": 1, "jk": 2, "section": 1}, {"jj": 2, "jk": 3, "section": 2},
                  {"jj": 3, "jk": 4, "section": 2}, {"jj": 5, "jk": 4, "section": 1}],)" +
           loads + "}";
}

struct Imported {
    ImportFolder folder;
    ImportRun run;
    explicit Imported(const std::string& model) {
        folder.folder().write("model.json", model);
        ImportRequest rq;
        rq.model = folder.root() / "model.json";
        rq.force = true;
        run = folder.import(rq);
    }
    LoadFile loads(int c) {
        return *read_load_file(load_file(folder.config(), c), c == kTemperatureCase, 5, 4);
    }
};

const float kRafter = std::sqrt(4.0f * 4.0f + 1.5f * 1.5f);  // its length; projection 4

TEST(ModelLoads, IntensitiesPerLengthBecomePerProjectionOnARafter) {
    Imported im(gable(R"("member_loads": [
      {"case": "DEAD", "members": [2, 3], "kind": "uniform", "direction": "gravity", "w": 2000},
      {"case": "LIVE", "members": [2, 3], "kind": "uniform", "direction": "gravity",
       "per": "projection", "w": 500}])"));
    ASSERT_EQ(im.run.error, "");
    const LoadFile dead = im.loads(1);
    // One group of the two rafters (equal length and slope): its vertical-load record, then the
    // empty horizontal-load one the screens write for inclined members.
    ASSERT_EQ(dead.records.size(), 2u);
    EXPECT_EQ(dead.records[0].members, (std::vector<int>{2, 3}));
    ASSERT_EQ(dead.records[0].distributed.size(), 1u);
    const DistributedLoad& d = dead.records[0].distributed[0];
    EXPECT_NEAR(d.w1, 2000 * kRafter / 4, 0.01);
    EXPECT_NEAR(d.w2, 2000 * kRafter / 4, 0.01);
    EXPECT_EQ(d.a, 0);
    EXPECT_EQ(d.b, 4);
    EXPECT_TRUE(dead.records[1].horizontal() && dead.records[1].empty_loads());
    EXPECT_EQ(dead.iv, 1);
    EXPECT_EQ(dead.ih, 0);
    EXPECT_EQ(im.loads(2).records[0].distributed[0].w1, 500);
}

// A stretch and a point along the member from end J: on the right-hand rafter 3-4 end J is the
// left end, as the records count; on column 5-4 drawn upward the horizontal record counts from
// end J too; a trapezoid on rafter 2-3 given as the records measure it stays as it is.
TEST(ModelLoads, PositionsAlongTheMemberBecomeTheRecordsPositions) {
    Imported im(gable(R"("member_loads": [
      {"case": "WIND", "member": 3, "kind": "point", "direction": "gravity", "p": 1000,
       "x": 2.136},
      {"case": "WIND", "member": 4, "kind": "trapezoidal", "direction": "global-x", "w1": 100,
       "w2": 300, "from": 1, "to": 4},
      {"case": "LIVE", "member": 2, "kind": "trapezoidal", "direction": "gravity",
       "per": "projection", "positions": "records", "w1": 100, "w2": 200, "from": 1, "to": 3}])"));
    ASSERT_EQ(im.run.error, "");
    const LoadFile wind = im.loads(3);
    ASSERT_EQ(wind.records.size(), 3u);  // rafter 3: vertical and horizontal; column 4
    ASSERT_EQ(wind.records[0].points.size(), 1u);
    EXPECT_NEAR(wind.records[0].points[0].position, 2.136 * 4 / kRafter, 1e-5);
    EXPECT_EQ(wind.records[0].points[0].value, 1000);
    const DistributedLoad& column = wind.records[2].distributed.at(0);
    EXPECT_EQ(wind.records[2].members, (std::vector<int>{4}));
    EXPECT_FLOAT_EQ(column.w1, 100);
    EXPECT_FLOAT_EQ(column.w2, 300);
    EXPECT_FLOAT_EQ(column.a, 1);
    EXPECT_FLOAT_EQ(column.b, 4);
    const LoadFile live_case = im.loads(2);
    const DistributedLoad& live = live_case.records[0].distributed.at(0);
    EXPECT_FLOAT_EQ(live.w1, 100);
    EXPECT_FLOAT_EQ(live.w2, 200);
    EXPECT_FLOAT_EQ(live.a, 1);
    EXPECT_FLOAT_EQ(live.b, 3);
}

// A load normal to an inclined beam, simply supported (a pin at J, a roller at K) at the ends of
// its two pieces: with w = 200 over L = 4.272 (slope 15/40) the resultant wL has the components
// -wL·s = -300 and wL·c = 800 at mid-span (2, 0.75). Moments about J: R_K = -(2·800 + 0.75·300)/4
// = -456.25, so V_J = -800 + 456.25 = -343.75, H_J = 300.
TEST(ModelLoads, ALocalLoadOnARafterGivesTheClosedFormReactions) {
    Imported im(R"({"project": {"name": "RAFTER", "date": "03/01/2027"}, "units": "metric",
      "modulus": 217370.6, "thermal_coefficient": 0,
      "joints": [{"x": 0, "y": 0}, {"x": 2, "y": 0.75}, {"x": 4, "y": 1.5}],
      "restraints": [{"joint": 1, "x": 1, "y": 1, "rotation": 0},
                     {"joint": 3, "x": 0, "y": 1, "rotation": 0}],
      "sections": [{"b": 25, "h": 45}],
      "members": [{"jj": 1, "jk": 2, "section": 1}, {"jj": 2, "jk": 3, "section": 1}],
      "member_loads": [{"case": "DEAD", "members": [1, 2], "kind": "uniform",
                        "direction": "local-y", "w": 200}]})");
    ASSERT_EQ(im.run.error, "");
    im.folder.analyse();
    const auto r = read_results_file(solu_file(im.folder.config(), 1), 3, 2);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->reactions[0][0], 300, 0.05);
    EXPECT_NEAR(r->reactions[0][1], -343.75, 0.05);
    EXPECT_NEAR(r->reactions[2][1], -456.25, 0.05);
}

TEST(ModelLoads, ManyLoadsOnOneMemberAreOneRecordAndJointLoadsAreSummed) {
    Imported im(gable(R"("member_loads": [
      {"case": "LIVE", "member": 2, "kind": "point", "direction": "gravity", "p": 100, "x": 1},
      {"case": "LIVE", "member": 2, "kind": "point", "direction": "gravity", "p": 200, "x": 2},
      {"case": "LIVE", "member": 2, "kind": "uniform", "direction": "gravity", "w": 50},
      {"case": "LIVE", "member": 2, "kind": "point", "direction": "gravity", "p": 300, "x": 3}],
      "joint_loads": [{"case": "LIVE", "joint": 2, "fx": 1000},
                      {"case": "LIVE", "at": [0, 6], "fx": 500, "fy": -20}])"));
    ASSERT_EQ(im.run.error, "");
    const LoadFile live = im.loads(2);
    ASSERT_EQ(live.records.size(), 2u);
    EXPECT_EQ(live.records[0].points.size(), 3u);
    EXPECT_EQ(live.records[0].distributed.size(), 1u);
    ASSERT_EQ(live.joints.size(), 1u);
    EXPECT_EQ(live.joints[0].joint, 2);
    EXPECT_EQ(live.joints[0].h, 1500);
    EXPECT_EQ(live.joints[0].v, -20);
}

// γ·A per length on the rafters as a record of DEAD; each column's weight halved at its ends.
TEST(ModelLoads, SelfWeightLoadsVerticalMembersAtTheirEnds) {
    Imported im(gable(R"("self_weight": true, "unit_weight": 2400)"));
    ASSERT_EQ(im.run.error, "");
    const LoadFile dead = im.loads(1);
    ASSERT_EQ(dead.records.size(), 2u);
    EXPECT_NEAR(dead.records[0].distributed.at(0).w1, 2400 * 0.25 * 0.45 * kRafter / 4, 0.01);
    ASSERT_EQ(dead.joints.size(), 4u);
    for (const JointLoad& j : dead.joints) EXPECT_NEAR(j.v, -2400 * 0.3 * 0.4 * 6 / 2, 0.01);
    EXPECT_NE(im.run.screen.find("Self-weight: 4 members in DEAD, 2 vertical ones as joint loads "
                                 "at their ends\n"),
              std::string::npos)
        << im.run.screen;
}

// A level beam entered right to left (cosine -1): its gravity load is a vertical record with the
// empty horizontal one the screens write beside it, positions from its left end (end K); a load
// along it is what the records cannot carry.
TEST(ModelLoads, ALevelMemberEnteredRightToLeft) {
    const std::string frame = R"({"project": {"name": "PORTAL", "date": "03/01/2027"},
      "units": "metric", "modulus": 217370.6, "thermal_coefficient": 0,
      "joints": [{"x": 0, "y": 0}, {"x": 0, "y": 3}, {"x": 6, "y": 3}, {"x": 6, "y": 0}],
      "restraints": [{"joint": 1, "x": 1, "y": 1, "rotation": 1},
                     {"joint": 4, "x": 1, "y": 1, "rotation": 1}],
      "sections": [{"b": 30, "h": 40}],
      "members": [{"jj": 1, "jk": 2, "section": 1}, {"jj": 3, "jk": 2, "section": 1},
                  {"jj": 4, "jk": 3, "section": 1}],
      "member_loads": [)";
    Imported gravity(frame + R"({"case": "DEAD", "member": 2, "kind": "point",
        "direction": "gravity", "p": 100, "x": 1}]})");
    ASSERT_EQ(gravity.run.error, "");
    const LoadFile dead = *read_load_file(load_file(gravity.folder.config(), 1), false, 4, 3);
    ASSERT_EQ(dead.records.size(), 2u);
    EXPECT_FLOAT_EQ(dead.records[0].points.at(0).position, 5);
    EXPECT_TRUE(dead.records[1].horizontal() && dead.records[1].empty_loads());
    Imported along(frame + R"({"case": "DEAD", "member": 2, "kind": "uniform",
        "direction": "local-x", "w": 10}]})");
    EXPECT_NE(along.run.error.find(
                  "member_loads[0]: member 2 is level: the records cannot carry a load along it"),
              std::string::npos)
        << along.run.error;
}

// A drawing's side file names members by their section layer as the drawing reader reads layer
// names (case, '_' for '-', pins aside) and joints by their places in drawing units.
TEST(ModelLoads, ASideFileNamesMembersByLayerAndJointsByPlace) {
    ImportFolder f;
    f.folder().write("side.json", R"({"project": {"name": "GABLE", "date": "03/01/2027"},
      "units": "metric", "modulus": 217370.6, "thermal_coefficient": 0,
      "member_loads": [{"case": "DEAD", "layer": "section_25X45-pin-j", "kind": "uniform",
                        "direction": "gravity", "w": 100}],
      "joint_loads": [{"case": "DEAD", "at": [12000, 7500], "fy": -50}]})");
    ImportRequest rq;
    rq.model = exchange_data("gable_mezzanine.dxf");
    rq.side_model = f.root() / "side.json";
    rq.force = true;
    ASSERT_EQ(f.import(rq).error, "");
    const LoadFile dead = *read_load_file(load_file(f.config(), 1), false, 10, 10);
    int rafters = 0;
    for (const LoadGroupRecord& r : dead.records)
        if (!r.horizontal()) rafters += static_cast<int>(r.members.size());
    EXPECT_EQ(rafters, 4);
    ASSERT_EQ(dead.joints.size(), 1u);
    const Geometry g = read_geometry(geometry_file(f.config()));
    EXPECT_FLOAT_EQ(g.joint(dead.joints[0].joint).x, 12);
    EXPECT_FLOAT_EQ(g.joint(dead.joints[0].joint).y, 7.5);
}

TEST(ModelLoads, WhatTheRecordsCannotHoldIsRefusedNamingTheEntry) {
    std::string eleven;
    for (int i = 0; i < 11; ++i)
        eleven += std::string(i ? "," : "") +
                  R"({"case": "DEAD", "member": 2, "kind": "point", "direction": "gravity",
                      "p": 10, "x": 1})";
    const struct {
        std::string loads, fault;
    } cases[] = {
        {R"("member_loads": [)" + eleven + "]",
         "member_loads[10]: member 2 would carry more than 10 point loads in DEAD (a record "
         "holds 10)"},
        {R"("member_loads": [{"case": "DEAD", "member": 1, "kind": "uniform",
            "direction": "gravity", "w": 5}])",
         "member_loads[0]: member 1 is vertical: the records cannot carry a vertical load on it"},
        {R"("member_loads": [{"case": "DEAD", "member": 9, "kind": "uniform",
            "direction": "gravity", "w": 5}])",
         "member_loads[0]: member 9 does not exist"},
        {R"("member_loads": [{"case": "DEAD", "layer": "SECTION-25x45", "kind": "uniform",
            "direction": "gravity", "w": 5}])",
         "member_loads[0].layer: a layer names members only in a drawing's side file"},
        {R"("member_loads": [{"case": "DEAD", "member": 2, "kind": "uniform",
            "direction": "gravity", "wh": 5}])",
         "member_loads[0].wh: unknown key (did you mean w?)"},
        {R"("joint_loads": [{"case": "WIND", "at": [1, 1], "fx": 5}])",
         "joint_loads[0].at: no joint stands at (1, 1)"},
        {R"("member_loads": [{"case": "DEAD", "member": 2, "kind": "uniform",
            "direction": "local-x", "per": "projection", "w": 5}])",
         "member_loads[0].per: a local load is per length of the member"},
        {R"("member_loads": [{"case": "DEAD", "member": 2, "kind": "uniform",
            "direction": "gravity", "w": 5}],
            "loads": {"DEAD": {"records": [{"members": [2], "direction": "vertical",
              "distributed": [{"w1": 1, "w2": 1, "a": 0, "b": 4}]},
              {"members": [2], "direction": "horizontal"}]}})",
         "member_loads[0]: member 2 has a record in loads.DEAD.records too; give its loads in one "
         "place"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        Imported im(gable(c.loads));
        EXPECT_NE(im.run.error.find(c.fault), std::string::npos) << im.run.error;
        EXPECT_FALSE(std::filesystem::exists(im.folder.drive_file("GEOMETRY.DAT")));
    }
}

}  // namespace
}  // namespace kaldex::test
