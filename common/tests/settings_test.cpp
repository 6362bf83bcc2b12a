/*
 * Exercises the handling of project settings and stored results: unknown keys and the suggestions
 * for them, the split of members into beams and columns, the settings text and its faults, and
 * whether a saved result still fits its inputs. The result tests follow one order: write the
 * inputs, save a result with their fingerprint at that moment, change an input, then read the
 * result again. Expected messages are compared in full, so a change of wording breaks these tests.
 */
#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/files.h"
#include "common/json_keys.h"
#include "common/member_kinds.h"
#include "common/project_files.h"
#include "common/project_settings.h"
#include "common/result_file.h"
#include "testkit/virtual_terminal.h"

namespace kaldex {
namespace {

using test::ProjectFolder;

TEST(JsonKeys, UnknownKeysAreNamedWithTheNearestKnownOne) {
    // nlohmann::json keeps the keys of an object sorted, so colour is reported before release_K
    // although it is written after it.
    const nlohmann::json member = {{"jj", 1}, {"release_K", true}, {"colour", "red"}};
    std::vector<std::string> faults;
    check_known_keys(member, {"jj", "jk", "section", "release_j", "release_k"}, "members[3]",
                     faults);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "members[3].colour: unknown key");
    EXPECT_EQ(faults[1], "members[3].release_K: unknown key (did you mean release_k?)");
    EXPECT_EQ(nearest_key("sectoin", {"section", "joints"}), "section");
    // An empty string means that no known key is near enough to suggest, which is the case of
    // colour above.
    EXPECT_EQ(nearest_key("x", {"section", "joints"}), "");
}

TEST(MemberKinds, TheLimitAngleRuleWithOverrides) {
    Geometry g;
    g.members.resize(3);
    g.members[0].cos = 1;        // level
    g.members[1].cos = 0;        // vertical
    g.members[2].cos = 0.9363f;  // a rafter of about 20.6 degrees
    // The rafter's 20.6 degrees are below the limit of 30, so it counts as a beam along with the
    // level member.
    const auto by_rule = member_kinds(g, 30, {});
    EXPECT_EQ(by_rule, (std::vector{MemberKind::beam, MemberKind::column, MemberKind::beam}));
    // Override keys are member numbers counted from 1: key 2 is g.members[1], the vertical one,
    // which becomes a beam against the rule. The rafter has no override, and its 20.6 degrees now
    // exceed the limit of 15, so it turns into a column.
    const auto steep = member_kinds(g, 15, {{2, MemberKind::beam}});
    EXPECT_EQ(steep, (std::vector{MemberKind::beam, MemberKind::beam, MemberKind::column}));
    // Without design data (limit angle 0) the rule takes 45 degrees.
    EXPECT_EQ(member_kinds(g, 0, {})[2], MemberKind::beam);
}

TEST(ProjectSettings, MissingFileGivesDefaultsAndFaultsAreNamed) {
    ProjectFolder p;
    Config c = p.config();
    // The 4 is the number of members in the frame, which bounds the member numbers a settings text
    // may name.
    EXPECT_TRUE(default_settings(read_project_settings(c, 4)));

    ProjectSettings s;
    // Member 2 lies within the frame of 4 members given when the text is read back; number 9 in
    // the faults below does not.
    s.member_kinds[2] = MemberKind::column;
    s.masses = {{"unit_weight", 2400}};
    const std::string text = project_settings_text(s);
    const ProjectSettings back = project_settings_from_text(text, 4, "B:SETTINGS.DAT");
    EXPECT_EQ(back.member_kinds, s.member_kinds);
    EXPECT_EQ(back.masses, s.masses);

    struct Bad {
        const char* text;
        const char* message;
    };
    // The first text is valid JSON and is refused for being an array rather than an object. The
    // others are objects with one fault each, at the top level or one level down, and the message
    // gives the path to the key.
    const Bad bad[] = {
        {"[1]", "B:SETTINGS.DAT: damaged (not a JSON object of settings)"},
        {R"({"mases": {}})", "B:SETTINGS.DAT: mases: unknown key (did you mean masses?)"},
        {R"({"member_kinds": {"9": "beam"}})",
         "B:SETTINGS.DAT: member_kinds.9: not a member of the frame (1 to 4)"},
        {R"({"member_kinds": {"1": "girder"}})",
         "B:SETTINGS.DAT: member_kinds.1: must be \"beam\" or \"column\""},
        {R"({"design": 3})", "B:SETTINGS.DAT: design: must be an object"},
    };
    for (const Bad& b : bad) {
        try {
            project_settings_from_text(b.text, 4, "B:SETTINGS.DAT");
            ADD_FAILURE() << b.text;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
}

TEST(ResultFile, ACurrentResultTurnsStaleWhenAnInputChanges) {
    ProjectFolder p;
    Config c = p.config();
    p.write("B/GEOMETRY.DAT", "frame");
    p.write("B/DEADLOAD.DAT", "loads");
    const ProjectFile f = modes_file(c);
    // Before anything is saved the state is missing, and the read does not throw.
    EXPECT_EQ(read_result(f, input_fingerprint(analysis_inputs(c))).state, ResultState::missing);

    // The fingerprint is taken from the inputs as they stand now, and the reads below are judged
    // against this moment.
    save_result(c, f, {{"periods", {0.5, 0.2}}}, input_fingerprint(analysis_inputs(c)));
    StoredResult now = read_result(f, input_fingerprint(analysis_inputs(c)));
    ASSERT_EQ(now.state, ResultState::current);
    EXPECT_EQ(now.body, (nlohmann::json{{"periods", {0.5, 0.2}}}));

    EXPECT_EQ(read_result(c, f).state, ResultState::current);  // by the inputs it lists

    p.write("B/DEADLOAD.DAT", "other loads");
    EXPECT_EQ(read_result(c, f).why, "B:DEADLOAD.DAT changed");
    now = read_result(f, input_fingerprint(analysis_inputs(c)));
    EXPECT_EQ(now.state, ResultState::stale);
    EXPECT_EQ(now.why, "B:DEADLOAD.DAT changed");
    // A settings file written after the load file changed must not alter the reason, which still
    // names the load file.
    p.write("B/SETTINGS.DAT", "{}");
    EXPECT_EQ(read_result(f, input_fingerprint(analysis_inputs(c))).why, "B:DEADLOAD.DAT changed");

    // A result the record of derived files does not vouch for is damage, not a result.
    p.write("B/MODES.DAT", "{\"periods\": [9]}");
    // The text is well-formed JSON, so parsing alone would not find the damage. It was written
    // straight to the file and not through save_result, and reading it must throw rather than
    // report a stale result.
    EXPECT_THROW(read_result(f, input_fingerprint(analysis_inputs(c))), DataError);
}

// The load integration writes ENVELOPE.INF's last record (the integrated cases): a result of the
// analyses stays current then; a changed combination makes it stale.
TEST(ResultFile, OnlyTheCombinationsAndDesignDataOfEnvelopeInfCount) {
    ProjectFolder p;
    Config c = p.config();
    // The 768 zero bytes are 32 records of 24 bytes. Record n starts at (n - 1) * 24, so record 2
    // starts at byte 24 and record 32 at byte 744.
    std::string envelope(32 * 24, '\0');
    p.write("ENVELOPE.INF", envelope);
    const ProjectFile f = second_order_file(c);
    save_result(c, f, {{"combinations", nlohmann::json::array()}},
                input_fingerprint(analysis_inputs(c)));
    envelope[31 * 24 + 3] = 'x';  // record 32
    p.write("ENVELOPE.INF", envelope);
    EXPECT_EQ(read_result(c, f).state, ResultState::current);
    // The byte in record 32 stays changed, but the check above showed that it does not matter, so
    // the stale state comes from record 2 alone.
    envelope[24 + 3] = 'x';  // record 2, the first combination
    p.write("ENVELOPE.INF", envelope);
    EXPECT_EQ(read_result(c, f).why, "ENVELOPE.INF changed");
}

}  // namespace
}  // namespace kaldex
