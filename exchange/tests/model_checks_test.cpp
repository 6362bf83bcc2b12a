// The JSON model and the checks every model passes before it is stored: each fault one line
// with the path of the value at fault. The base is the portal frame written by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/errors.h"
#include "common/frame_checks.h"
#include "common/load_cases.h"
#include "common/load_checks.h"
#include "exchange/json_model.h"
#include "test_files.h"

namespace kaldex {
namespace {

using nlohmann::json;

// Parses the file anew on each call, so a test can change the document it gets without touching
// what the next call returns.
json portal() {
    return json::parse(test::file_text(test::exchange_data("portal.json")));
}

// Unit system 1 is the metric one and matches the "units" of the portal; derive() takes the system
// from here, not from the document.
Config metric() {
    Config c;
    c.unit_system = 1;
    return c;
}

// The first fault of a document, as the importer would say it ("" for none).
std::string first_fault(const std::string& text) {
    // The stages run in a fixed order and each needs the one before to be clean: reading, entry
    // checks, derived values, frame checks, then the loads case by case. A document with faults in
    // two stages therefore reports only the earlier one, so a test that aims at a later stage has
    // to keep the earlier ones sound.
    try {
        ProjectModel m = model_from_json(text, "model.json");
        std::vector<ModelFault> f = entry_faults(m.geometry);
        if (f.empty()) {
            derive(m.geometry, metric());
            f = frame_faults(m.geometry);
        }
        // Cases count from 1, and the loop stops at the first case with a fault. A case the
        // document leaves out is an empty optional and is skipped.
        for (int c = 1; c <= kCases && f.empty(); ++c) {
            if (m.cases[static_cast<std::size_t>(c)])
                f = load_faults(m.geometry, c, *m.cases[static_cast<std::size_t>(c)],
                                std::string("loads.") + kCaseCodes[c]);
        }
        // Faults returned by the checks carry only path and text, so the file name is put in front
        // here. A DataError from the reader already has it, which is why the handler below returns
        // its text unchanged.
        return f.empty() ? "" : "model.json: " + f.front().line();
    } catch (const DataError& e) {
        return e.what();
    }
}

TEST(ModelChecks, PortalIsSound) {
    EXPECT_EQ(first_fault(portal().dump()), "");
    ProjectModel m = model_from_json(portal().dump(), "portal.json");
    EXPECT_EQ(m.geometry.name, "PORTAL FRAME");
    EXPECT_EQ(m.geometry.nrs(), 2);
    EXPECT_FLOAT_EQ(m.geometry.alpha, 1e-5f);
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(m.cases[4]);
    EXPECT_FLOAT_EQ(m.cases[4]->joints[1].m, 500);
    ASSERT_TRUE(m.cases[5]);
    // The sign is part of the stored group: -3 is member 3 taken mirrored. loaded_members() below
    // drops the sign and keeps record order, so member 2 of the first record comes before 1 and 3.
    EXPECT_EQ(m.cases[5]->records[1].members, (std::vector<int>{1, -3}));
    EXPECT_EQ(m.cases[5]->records[1].horizontal_flag, 1);
    EXPECT_EQ(loaded_members(*m.cases[5]), (std::vector<int>{2, 1, 3}));
    // The document written back reads as the same model.
    ProjectModel again = model_from_json(model_to_json(m), "again.json");
    // The two models were read under different file names, so equal texts also show that the name
    // given to the reader does not get into the document.
    EXPECT_EQ(model_to_json(again), model_to_json(m));
}

// The documents the importer reads and writes are those docs/model.schema.json describes, as
// an independent validator (python3-jsonschema) judges them.
TEST(ModelChecks, DocumentsFollowTheSchema) {
    // A missing interpreter and a missing module both give a non-zero status, and either one skips
    // the test instead of failing it.
    if (std::system("/usr/bin/python3 -c 'import jsonschema' 2>/dev/null") != 0)
        GTEST_SKIP() << "no python3-jsonschema";
    ProjectModel m = model_from_json(portal().dump(), "portal.json");
    // The portal has two b and h sections, so this one, given as inertia and area, becomes number
    // 3. Its values are those of a 0.3 by 0.4 rectangle: 0.3 x 0.4^3 / 12 = 0.0016 and 0.3 x 0.4 =
    // 0.12. With it and the pinned entry the validator also sees parts the writer would not
    // produce from the plain portal.
    m.geometry.other.push_back({0.0016f, 0.12f});
    m.geometry.members[2].section = 3;
    m.geometry.pinned.push_back({3, 1, 0});
    std::filesystem::path written =
        std::filesystem::temp_directory_path() / "kaldex-written-model.json";
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the validator opens it.
    std::ofstream(written) << model_to_json(m);
    std::filesystem::path schema =
        std::filesystem::path(KALDEX_SOURCE_DIR) / "docs" / "model.schema.json";
    const std::filesystem::path docs = std::filesystem::path(KALDEX_SOURCE_DIR) / "docs";
    for (const std::filesystem::path& doc :
         {test::exchange_data("portal.json"), written, docs / "gable-frame.json"}) {
        SCOPED_TRACE(doc.string());
        // The script takes the schema as its first argument and the document as its second. A
        // violation raises an exception in Python, which ends it with a non-zero status.
        std::string cmd =
            "/usr/bin/python3 -c \"import json, sys, jsonschema\n"
            "jsonschema.validate(json.load(open(sys.argv[2])), json.load(open(sys.argv[1])))\" '" +
            schema.string() + "' '" + doc.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    json typo = portal();
    // The counterpart to the loop above: a key with the wrong case must make the validator fail.
    // Its traceback is expected, so the command discards the error output.
    typo["members"][0]["release_K"] = 1;
    std::ofstream(written) << typo.dump();
    EXPECT_NE(std::system(("/usr/bin/python3 -c \"import json, sys, jsonschema\n"
                           "jsonschema.validate(json.load(open(sys.argv[2])), "
                           "json.load(open(sys.argv[1])))\" '" +
                           schema.string() + "' '" + written.string() + "' 2>/dev/null")
                              .c_str()),
              0);
    // The checks above are EXPECTs, which do not leave the test, so the file is removed even when
    // one of them fails.
    std::filesystem::remove(written);
}

// A key the model does not know is a typo, never passed over: refused with its path and the
// key it was most likely meant to be, inside the model only. The schema says the same.
TEST(ModelChecks, UnknownKeysAreRefusedInsideTheModel) {
    // The message is compared whole here, including the suggested key, so a change of wording in
    // the importer has to be made here too.
    struct Bad {
        std::function<void(json&)> change;
        const char* message;
    };
    const Bad cases[] = {
        {[](json& d) { d["members"][2]["release_K"] = 1; },
         "model.json: members[2].release_K: unknown key (did you mean release_k?)"},
        {[](json& d) { d["sections"][0]["area"] = 0.12; },
         "model.json: sections[0].area: given with b and h, from which the suite derives it (a "
         "section is b and h, or inertia and area)"},
        {[](json& d) { d["loads"]["DEAD"]["records"][0]["distributed"][0]["w"] = 1; },
         "model.json: loads.DEAD.records[0].distributed[0].w: unknown key (did you mean w1?)"},
        {[](json& d) { d["modulous"] = 1; },
         "model.json: modulous: unknown key (did you mean modulus?)"},
        {[](json& d) {
             // Both faults must come out in one message, and in the reader's own order: project
             // comes first although it is changed second here and the dumped text, whose keys are
             // sorted, has joints before it.
             d["joints"][0]["z"] = 0;
             d["project"]["title"] = "";
         },
         "model.json: project.title: unknown key; joints[0].z: unknown key (did you mean x?)"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.message);
        json doc = portal();
        c.change(doc);
        EXPECT_EQ(first_fault(doc.dump()), c.message);
    }
    // An export's own parts are not the model's; its input is. Its results are skipped unread,
    // however deep they go.
    json deep = json::array({1, 2});
    // Each round puts two copies of the value into a new object, one of them inside an array.
    // After 12 rounds there are 2^12 = 4096 copies of the starting array, the deepest 2 x 12 + 1 =
    // 25 levels down.
    for (int k = 0; k < 12; ++k) deep = {{"reason", deep}, {"values", json::array({deep, 3})}};
    // "units" is an object here, while the model's own is a string; it passes because only the
    // value under "input" is read as the model.
    json wrapped = {{"input", portal()}, {"results", deep}, {"units", {{"force", "kg"}}}};
    EXPECT_EQ(first_fault(wrapped.dump()), "");
    // The path in the expected fault starts at members, without "input", so a fault reads the same
    // for a bare model and a wrapped one.
    wrapped["input"]["members"][0]["sektion"] = 1;
    EXPECT_EQ(first_fault(wrapped.dump()),
              "model.json: members[0].sektion: unknown key (did you mean section?)");
}

TEST(ModelChecks, ResultsDocumentNeedsItsInput) {
    // The "results" key marks the document as an export; it is then refused for lacking its input,
    // and adding that part alone makes it pass.
    json results = {{"project", portal()["project"]}, {"results", json::object()}};
    EXPECT_NE(first_fault(results.dump()).find("without its \"input\" part"), std::string::npos);
    results["input"] = portal();
    EXPECT_EQ(first_fault(results.dump()), "");
}

// The fault is only the beginning of the expected message, as the loop at the end of the test
// compares no more than its length; the first member labels the row in a failure.
struct Mutation {
    const char* what;
    std::function<void(json&)> change;
    const char* fault;
};

TEST(ModelChecks, FaultsNameTheirPath) {
    // Each row starts from the sound portal and should break one rule only, or an earlier check
    // may answer in place of the one meant.
    const Mutation cases[] = {
        {"not JSON", [](json& j) { j = "{"; }, "model.json: "},
        {"wrong type", [](json& j) { j["joints"][1]["x"] = "0"; },
         "model.json: joints[1].x: a number was expected, not a string"},
        {"missing field", [](json& j) { j["members"][2].erase("jk"); },
         "model.json: members[2]: missing field \"jk\""},
        {"not whole", [](json& j) { j["members"][0]["section"] = 1.5; },
         "model.json: members[0].section: a whole number was expected"},
        {"joint that does not exist", [](json& j) { j["members"][2]["jk"] = 9; },
         "model.json: members[2].jk: joint 9 does not exist"},
        {"too many joints",
         [](json& j) {
             // 4 joints and 397 more make 401, one above the limit.
             for (int k = 0; k < 397; ++k) j["joints"].push_back({{"x", k}, {"y", 10}});
         },
         "model.json: joints: 401 joints (the suite takes 3 to 400)"},
        {"joints beyond members",
         [](json& j) {
             // Three members can connect four joints at most, as in the portal itself, so a fifth
             // joint is one too many.
             j["joints"].push_back({{"x", 9}, {"y", 9}});
         },
         "model.json: joints: 5 joints for 3 members"},
        {"no supports", [](json& j) { j["restraints"] = json::array(); },
         "model.json: restraints: 0 restrained joints (the suite takes 1 to 4)"},
        {"restrained twice", [](json& j) { j["restraints"][1]["joint"] = 1; },
         "model.json: restraints[1].joint: joint 1 is restrained twice"},
        {"code", [](json& j) { j["restraints"][0]["y"] = 2; },
         "model.json: restraints[0].y: 0 or 1 was expected"},
        {"modulus", [](json& j) { j["modulus"] = 0; },
         "model.json: modulus: must be greater than 0"},
        {"section", [](json& j) { j["sections"][1]["h"] = -60; },
         "model.json: sections[1].h: must be greater than 0"},
        {"units", [](json& j) { j["units"] = "imperial"; },
         "model.json: units: \"metric\" or \"english\""},
        {"comma in name", [](json& j) { j["project"]["name"] = "PORTAL, 2"; },
         "model.json: project.name: holds a comma or a line end"},
        {"same place",
         [](json& j) {
             // Joint 2 is at (0, 4). The 0.0004 between them still counts as the same place, so
             // the comparison has a tolerance.
             j["joints"][3] = {{"x", 0}, {"y", 4.0004}};
         },
         "model.json: joints[3]: at the same place as joint 2"},
        {"member twice",
         [](json& j) {
             // Member 2 runs from joint 2 to joint 3; the reversed ends count as the same pair.
             j["members"].push_back({{"jj", 3}, {"jk", 2}, {"section", 1}});
         },
         "model.json: members[3]: the same ends as member 2"},
        {"lonely joint",
         [](json& j) {
             // Member 3 was the only one to reach joint 4, which is joints[3] since paths count
             // from 0 and joint numbers from 1.
             j["members"][2] = {{"jj", 1}, {"jk", 3}, {"section", 1}};
         },
         "model.json: joints[3]: no member reaches it"},
        {"superfluous release",
         [](json& j) {
             // Joint 2 is where the second end of member 1 meets the first end of member 2. With
             // both released nothing holds its rotation.
             j["members"][0]["release_k"] = 1;
             j["members"][1]["release_j"] = 1;
         },
         "model.json: joints[1]: every member end is pinned and the rotation is free"},
        {"band too wide, named at its widest member as the verifier names it",
         [](json& j) {
             j["joints"] = json::array();
             j["members"] = json::array();
             for (int k = 0; k < 40; ++k) j["joints"].push_back({{"x", k}, {"y", 0}});
             for (int k = 1; k < 40; ++k)
                 j["members"].push_back({{"jj", k}, {"jk", k + 1}, {"section", 1}});
             // The half-bandwidth is 3 x (difference of the joint numbers + 1). This member gives
             // 3 x 34 = 102, already above 99, and the one below gives 3 x 37 = 111. The fault
             // must name the wider one, not the first one over the limit.
             j["members"][3] = {{"jj", 1}, {"jk", 34}, {"section", 1}};
             j["members"][5] = {{"jj", 1}, {"jk", 37}, {"section", 1}};
         },
         "model.json: members[5]: its end joints 1 and 37 give a half-bandwidth of 111 (the suite "
         "takes 99)"},
        {"case name", [](json& j) { j["loads"]["SNOW"] = json::object(); },
         "model.json: loads.SNOW: not a load case"},
        {"loaded joint", [](json& j) { j["loads"]["DEAD"]["joints"][1]["joint"] = 7; },
         "model.json: loads.DEAD.joints[1].joint: joint 7 does not exist"},
        {"beyond the beam",
         [](json& j) { j["loads"]["DEAD"]["records"][0]["distributed"][0]["b"] = 6.5; },
         "model.json: loads.DEAD.records[0].distributed[0].b: end 6.5 not after the start and "
         "within 6"},
        {"point on a horizontal-load part of length 0",
         [](json& j) {
             j["members"][1] = {{"jj", 3}, {"jk", 2}, {"section", 2}};  // the beam right to left
             j["loads"]["DEAD"]["horizontal_loads"] = 1;
             // Both ends of the beam are at height 4, so the length a horizontal load sees is 0
             // and no position on it could be right. The fault is therefore put on the record and
             // not on its point.
             j["loads"]["DEAD"]["records"].push_back(
                 {{"members", {2}},
                  {"direction", "horizontal"},
                  {"points", {{{"position", 0}, {"value", 500}}}}});
         },
         "model.json: loads.DEAD.records[1]: the loaded length is 0, so the record takes no loads"},
        {"point load 0",
         [](json& j) { j["loads"]["LIVE"]["records"][0]["points"][1]["value"] = 0; },
         "model.json: loads.LIVE.records[0].points[1].value: the load is 0"},
        {"horizontal load on the beam",
         [](json& j) { j["loads"]["DEAD"]["records"][0]["direction"] = "horizontal"; },
         "model.json: loads.DEAD.records[0]: horizontal members carry vertical loads only"},
        {"column and beam in one group",
         [](json& j) {
             // Member 1 is a column of length 4 and member 2 a level beam of length 6, while one
             // record's loads apply to its whole group. The fault names the second entry, the one
             // that departs from the first.
             j["loads"]["WIND"]["records"][0]["members"] = {1, 2};
         },
         "model.json: loads.WIND.records[0].members[1]: member 2 differs in length or slope"},
        {"mirrored first",
         [](json& j) {
             // The portal's own group {1, -3} passes, so it is the place of the minus sign that is
             // refused, not the sign.
             j["loads"]["WIND"]["records"][0]["members"] = {-1, 3};
         },
         "model.json: loads.WIND.records[0].members[0]: the first member of a group cannot be "
         "mirrored"},
        {"loaded twice",
         [](json& j) { j["loads"]["DEAD"]["records"].push_back(j["loads"]["DEAD"]["records"][0]); },
         "model.json: loads.DEAD.records[1].members[0]: member 2 is loaded twice in the case"},
        {"sixteen members",
         [](json& j) { j["loads"]["WIND"]["records"][0]["members"] = std::vector<int>(16, 1); },
         "model.json: loads.WIND.records[0].members: 16 members (a group holds 1 to 15)"},
        {"joint loads in TEMP",
         [](json& j) {
             j["loads"]["TEMP"]["joints"] = {{{"joint", 2}, {"fx", 1}, {"fy", 0}, {"moment", 0}}};
         },
         "model.json: loads.TEMP.joints: the temperature case has no joint loads"},
        {"gradient over two sections",
         [](json& j) {
             // Member 2 has section 2 and member 1 has section 1. They differ in length and slope
             // as well, yet in this case the section is what the fault must name.
             j["loads"]["TEMP"]["records"][0]["members"] = {2, 1};
         },
         "model.json: loads.TEMP.records[0].members[1]: a thermal gradient group needs one section "
         "type"},
        {"empty case", [](json& j) { j["loads"]["LIVE"] = json::object(); },
         "model.json: loads.LIVE: the case has no loads"},
    };
    for (const Mutation& c : cases) {
        SCOPED_TRACE(c.what);
        json j = portal();
        c.change(j);
        // The first row replaces the document with a JSON string. Dumping that would add quotes
        // and make it valid JSON, so its bare content is passed on instead.
        std::string text = j.is_string() ? j.get<std::string>() : j.dump();
        std::string fault = first_fault(text);
        EXPECT_EQ(fault.substr(0, std::string(c.fault).size()), c.fault) << fault;
        // The importer promises a refusal of one line, so the rest of the message, which the
        // prefix comparison does not cover, must hold no line end.
        EXPECT_EQ(fault.find('\n'), std::string::npos);
    }
}

TEST(ModelChecks, InclinedMembersNeedBothRecords) {
    // A gable: two rafters from the eaves to the ridge carry vertical and horizontal records.
    json j = portal();
    // The extra ridge joint moves the right foot from number 4 to 5, so its restraint has to move
    // along.
    j["joints"] = {{{"x", 0}, {"y", 0}},
                   {{"x", 0}, {"y", 4}},
                   {{"x", 3}, {"y", 5}},
                   {{"x", 6}, {"y", 4}},
                   {{"x", 6}, {"y", 0}}};
    j["restraints"][1]["joint"] = 5;
    // Both rafters are entered from eaves to ridge, which makes member 3 the mirror image of
    // member 2 and lets one record load them as {2, -3}.
    j["members"] = {{{"jj", 1}, {"jk", 2}, {"section", 1}},
                    {{"jj", 2}, {"jk", 3}, {"section", 2}},
                    {{"jj", 4}, {"jk", 3}, {"section", 2}},
                    {{"jj", 5}, {"jk", 4}, {"section", 1}}};
    json vertical = {{"members", {2, -3}},
                     {"direction", "vertical"},
                     {"distributed", {{{"w1", 1000}, {"w2", 1000}, {"a", 0}, {"b", 3}}}}};
    // The record holds no loads, but its presence with the same members is enough to complete the
    // pair.
    json horizontal = {
        {"members", {2, -3}}, {"direction", "horizontal"}, {"distributed", json::array()}};
    j["loads"] = {
        {"LIVE",
         {{"vertical_loads", 1}, {"horizontal_loads", 1}, {"records", {vertical, horizontal}}}}};
    EXPECT_EQ(first_fault(j.dump()), "");
    // json::array makes this a list of one; a single value in plain braces can be taken as the
    // value itself. The flags of the case still announce horizontal loads, and they do not stand
    // in for the record.
    j["loads"]["LIVE"]["records"] = json::array({vertical});
    EXPECT_EQ(first_fault(j.dump()),
              "model.json: loads.LIVE.records[0]: inclined members need a horizontal record with "
              "the same members next");
    // The horizontal projection of a rafter is 3: a load to 3.2 passes it.
    vertical["distributed"][0]["b"] = 3.2;
    // The document holds copies of the records, so the changed one has to be stored again, with
    // its horizontal partner, or the earlier fault would come back.
    j["loads"]["LIVE"]["records"] = json::array({vertical, horizontal});
    EXPECT_NE(first_fault(j.dump()).find("records[0].distributed[0].b"), std::string::npos);
}

}  // namespace
}  // namespace kaldex
