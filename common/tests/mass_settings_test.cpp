// The "masses" subject of B:SETTINGS.DAT: its defaults, every key read, and each fault named by
// its place.
#include "common/settings/mass_settings.h"

#include <gtest/gtest.h>

#include "common/errors.h"

namespace kaldex {
namespace {

// Takes only the inside of the "masses" subject; mass_settings itself puts "masses." before the
// key in its faults, and the file name passed here heads the message. Text that is not JSON throws
// the parser's own exception, not DataError.
MassSettings read(const char* text) {
    return mass_settings(nlohmann::json::parse(text), "B:SETTINGS.DAT");
}

// An empty object is valid input and gives the defaults instead of a fault.
TEST(MassSettings, EmptySubjectHasNoSources) {
    const MassSettings s = read("{}");
    EXPECT_FALSE(s.sources_set());
    EXPECT_EQ(s.matrix, MassMatrix::lumped);
    EXPECT_EQ(s.divide, 1);
}

TEST(MassSettings, EveryKeyIsRead) {
    const MassSettings s = read(R"({"unit_weight": 2400, "load_factors": {"DEAD": 1, "LIVE": 0.25},
        "joint_masses": [{"x": 4.5, "y": 3, "mx": 12.5, "my": 10, "rotational": 2}],
        "matrix": "consistent", "divide": 8})");
    EXPECT_TRUE(s.sources_set());
    EXPECT_EQ(s.unit_weight, 2400);
    // Factors are indexed by load case number, not by position in the text: DEAD is 1, LIVE is 2.
    EXPECT_EQ(s.load_factors[1], 1);
    EXPECT_EQ(s.load_factors[2], 0.25);
    // Must stop the test on failure, since the next lines index element 0.
    ASSERT_EQ(s.joint_masses.size(), 1u);
    EXPECT_EQ(s.joint_masses[0].x, 4.5);
    EXPECT_EQ(s.joint_masses[0].my, 10);
    EXPECT_EQ(s.joint_masses[0].rotational, 2);
    EXPECT_EQ(s.matrix, MassMatrix::consistent);
    EXPECT_EQ(s.divide, 8);
    // One joint mass with only "my" is enough to count as a source; "mx" and "rotational" may be
    // left out.
    EXPECT_TRUE(read(R"({"joint_masses": [{"x": 0, "y": 0, "my": 1}]})").sources_set());
}

TEST(MassSettings, FaultsNameTheirPlace) {
    // The misspelled keys are deliberate. In the last case two values are bad: the message names
    // unit_weight, though divide comes first in the text, and counts the other as "(and 1 more)".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"unit_weight": -1})", "masses.unit_weight: must be a number of 0 or more"},
        {R"({"unit_weigth": 1})", "masses.unit_weigth: unknown key (did you mean unit_weight?)"},
        {R"({"load_factors": {"TEMP": 1}})",
         "masses.load_factors.TEMP: not a case with loads (DEAD, LIVE, WIND, SISM, EART)"},
        {R"({"load_factors": {"LIVE": "a"}})",
         "masses.load_factors.LIVE: must be a number of 0 or more"},
        {R"({"joint_masses": [{"x": 1}]})", "masses.joint_masses[0].y: missing"},
        {R"({"joint_masses": [{"x": 1, "y": 2, "mz": 3}]})",
         "masses.joint_masses[0].mz: unknown key (did you mean mx?)"},
        {R"({"matrix": "diagonal"})", "masses.matrix: must be \"lumped\" or \"consistent\""},
        {R"({"divide": 0})", "masses.divide: must be a whole number from 1 to 50"},
        {R"({"divide": 2.5, "unit_weight": -1})",
         "masses.unit_weight: must be a number of 0 or more (and 1 more)"},
    };
    for (const auto& [text, fault] : cases) {
        try {
            read(text);
            ADD_FAILURE() << text << " was read";
        } catch (const DataError& e) {
            // Compares the whole message, so any added or reworded text fails too.
            EXPECT_EQ(std::string(e.what()), std::string("B:SETTINGS.DAT: ") + fault) << text;
        }
    }
}

}  // namespace
}  // namespace kaldex
