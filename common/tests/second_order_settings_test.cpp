/*
 * Pins how the second-order options are read, both from a settings object and from command-line
 * text. The settings route throws a DataError whose text joins the file, the key and the reason.
 * The command-line route returns false instead and leaves the reason in a fault string.
 * stiffness_name turns what was read back into text.
 */
#include "common/settings/second_order_settings.h"

#include <gtest/gtest.h>

#include "common/errors.h"

namespace kaldex {
namespace {

const std::string kFile = "B:SETTINGS.DAT";

TEST(SecondOrderSettings, MissingSubjectGivesFullStiffnessAndNoNotionalLoad) {
    const SecondOrderSettings s = second_order_settings(nlohmann::json::object(), kFile);
    EXPECT_FALSE(s.stiffness.aci);
    EXPECT_EQ(s.stiffness.factor, 1.0);
    EXPECT_EQ(s.notional, 0.0);
    // The factor 1.0 is named without decimals or trailing zeros.
    EXPECT_EQ(stiffness_name(s.stiffness), "1");
}

TEST(SecondOrderSettings, ReadsAciOrAFactorAndTheNotionalRatio) {
    SecondOrderSettings s =
        second_order_settings(nlohmann::json{{"stiffness", "aci"}, {"notional", 0.002}}, kFile);
    EXPECT_TRUE(s.stiffness.aci);
    EXPECT_EQ(s.notional, 0.002);
    EXPECT_EQ(stiffness_name(s.stiffness), "aci");
    s = second_order_settings(nlohmann::json{{"stiffness", 0.8}}, kFile);
    EXPECT_FALSE(s.stiffness.aci);
    EXPECT_EQ(s.stiffness.factor, 0.8);
    EXPECT_EQ(stiffness_name(s.stiffness), "0.8");
}

TEST(SecondOrderSettings, RefusesWhatItCannotUseNamingTheFileAndTheKey) {
    // The braces of a subject hold one key and value, which nlohmann::json builds into an object
    // with that single key. A number given as text, "0.002", is refused with the range message
    // even though its digits lie in the range.
    const struct {
        nlohmann::json subject;
        const char* message;
    } cases[] = {
        {{{"notional", 0.06}}, "B:SETTINGS.DAT: second_order.notional: must be between 0 and 0.05"},
        {{{"notional", -0.001}},
         "B:SETTINGS.DAT: second_order.notional: must be between 0 and 0.05"},
        {{{"notional", "0.002"}},
         "B:SETTINGS.DAT: second_order.notional: must be between 0 and 0.05"},
        {{{"stiffness", 1.2}},
         "B:SETTINGS.DAT: second_order.stiffness: must be \"aci\" or a "
         "factor above 0 and at most 1"},
        {{{"stiffness", "ACI318"}},
         "B:SETTINGS.DAT: second_order.stiffness: must be \"aci\" or "
         "a factor above 0 and at most 1"},
        {{{"stifness", "aci"}},
         "B:SETTINGS.DAT: second_order.stifness: unknown key (did you mean stiffness?)"},
    };
    for (const auto& c : cases) {
        try {
            second_order_settings(c.subject, kFile);
            // Reached only when nothing was thrown; without it an accepted bad value would pass
            // the test unnoticed.
            ADD_FAILURE() << c.subject.dump() << " was accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(SecondOrderSettings, CommandLineStiffnessIsAciOrAFactorUpToOne) {
    SecondOrderStiffness s;
    std::string fault;
    EXPECT_TRUE(parse_stiffness("aci", s, fault));
    EXPECT_TRUE(s.aci);
    EXPECT_TRUE(parse_stiffness("0.8", s, fault));
    EXPECT_FALSE(s.aci);
    EXPECT_EQ(s.factor, 0.8);
    // "0" is the excluded lower end, and "0.8x" shows that a number followed by other characters
    // is refused as a whole.
    for (const char* bad : {"0", "1.5", "x", "0.8x", "", "-1"}) {
        EXPECT_FALSE(parse_stiffness(bad, s, fault)) << bad;
    }
    // Only the fault text left after the last refusal is compared.
    EXPECT_EQ(fault, "must be \"aci\" or a factor above 0 and at most 1");
}

}  // namespace
}  // namespace kaldex
