/*
 * Checks the unit conversions against figures worked by hand, so that an error in a factor cannot
 * hide behind the same constants used on both sides. Each table row gives a project system, a
 * choice of output units and a value; the loop builds a Units from the first two and compares the
 * converted value and both labels. Two further tests cover the words that select the output units
 * and the record value that selects the project's system.
 */
#include "common/units.h"

#include <gtest/gtest.h>

#include <string>

namespace kaldex {
namespace {

// One expected conversion: project_value is in the project's coherent units, shown is in the
// chosen units, and the two labels are the UTF-8 form and the plain one.
struct Conversion {
    UnitSystem project;
    UnitChoice choice;
    Quantity quantity;
    double project_value;
    double
        shown;  // worked by hand from 1 kgf = 9.80665 N, 1 lb = 4.4482216152605 N, 1 ft = 0.3048 m
    const char* label;
    const char* plain_label;
};

constexpr auto kMetric = UnitSystem::metric;
constexpr auto kEnglish = UnitSystem::english;

TEST(Units, ConvertsEachKindFromTheProjectsUnits) {
    // Squared and higher lengths are where a slip shows most. A stress of 2.1e9 kgf/m² divided by
    // 10 000 cm² per m² is 2.1e5 kgf/cm², and an inertia of 1 ft⁴ is 12 to the fourth power, 20
    // 736 in⁴.
    const Conversion cases[] = {
        // The project's own units: the suite's cm and in for displacements and sections.
        {kMetric, UnitChoice::project, Quantity::force, 1500, 1500, "kgf", "kgf"},
        {kMetric, UnitChoice::project, Quantity::moment, 2.5, 2.5, "kgf·m", "kgf-m"},
        {kMetric, UnitChoice::project, Quantity::displacement, 0.0123, 1.23, "cm", "cm"},
        {kMetric, UnitChoice::project, Quantity::stress, 2.1e9, 2.1e5, "kgf/cm²", "kgf/cm2"},
        {kMetric, UnitChoice::project, Quantity::inertia, 1e-4, 1e4, "cm⁴", "cm4"},
        {kEnglish, UnitChoice::project, Quantity::moment, 7, 7, "lb·ft", "lb-ft"},
        {kEnglish, UnitChoice::project, Quantity::displacement, 0.5, 6, "in", "in"},
        {kEnglish, UnitChoice::project, Quantity::stress, 144, 1, "psi", "psi"},
        {kEnglish, UnitChoice::project, Quantity::area, 1, 144, "in²", "in2"},
        // SI from either system.
        {kMetric, UnitChoice::si, Quantity::force, 1000, 9.80665, "kN", "kN"},
        {kMetric, UnitChoice::si, Quantity::moment, 1000, 9.80665, "kN·m", "kN-m"},
        {kMetric, UnitChoice::si, Quantity::force_per_length, 100, 0.980665, "kN/m", "kN/m"},
        {kMetric, UnitChoice::si, Quantity::length, 4.5, 4.5, "m", "m"},
        {kMetric, UnitChoice::si, Quantity::displacement, 0.0123, 12.3, "mm", "mm"},
        {kMetric, UnitChoice::si, Quantity::stress, 1e6, 9.80665, "MPa", "MPa"},
        {kMetric, UnitChoice::si, Quantity::area, 0.02, 20000, "mm²", "mm2"},
        {kMetric, UnitChoice::si, Quantity::inertia, 1e-4, 1e8, "mm⁴", "mm4"},
        {kMetric, UnitChoice::si, Quantity::section_size, 0.3, 300, "mm", "mm"},
        {kMetric, UnitChoice::si, Quantity::rotation, 0.002, 0.002, "rad", "rad"},
        {kEnglish, UnitChoice::si, Quantity::force, 1000, 4.4482216152605, "kN", "kN"},
        {kEnglish, UnitChoice::si, Quantity::moment, 1000, 1.3558179483314004, "kN·m", "kN-m"},
        {kEnglish, UnitChoice::si, Quantity::length, 10, 3.048, "m", "m"},
        {kEnglish, UnitChoice::si, Quantity::stress, 144000, 6.894757293168361, "MPa", "MPa"},
        // US customary from either system.
        {kEnglish, UnitChoice::us, Quantity::force, 2500, 2.5, "kip", "kip"},
        {kEnglish, UnitChoice::us, Quantity::force_per_length, 1200, 1.2, "kip/ft", "kip/ft"},
        {kEnglish, UnitChoice::us, Quantity::stress, 144000, 1, "ksi", "ksi"},
        {kEnglish, UnitChoice::us, Quantity::inertia, 1, 20736, "in⁴", "in4"},
        {kMetric, UnitChoice::us, Quantity::force, 1000, 2.2046226218487757, "kip", "kip"},
        {kMetric, UnitChoice::us, Quantity::moment, 1000, 7.233013851209894, "kip·ft", "kip-ft"},
        {kMetric, UnitChoice::us, Quantity::length, 3.048, 10, "ft", "ft"},
        {kMetric, UnitChoice::us, Quantity::displacement, 0.0254, 1, "in", "in"},
        {kMetric, UnitChoice::us, Quantity::stress, 1e7, 14.223343307119563, "ksi", "ksi"},
    };
    for (const Conversion& c : cases) {
        // The factors are fixed when a Units is constructed, so each row needs its own.
        const Units units(c.project, c.choice);
        const Unit unit = units.unit(c.quantity);
        // Names the row in a failure message, as the loop would otherwise not tell which
        // conversion went wrong.
        const std::string what = std::string(c.label) + " of " + std::to_string(c.project_value);
        // The tolerance is relative, because the expected values run from below 0.01 up to 1e8: it
        // allows 1e-4 at 1e8 mm⁴ but only 1e-12 at 1 psi. An expected value of 0 would leave no
        // tolerance at all.
        EXPECT_NEAR(units.shown(c.quantity, c.project_value), c.shown, 1e-12 * std::abs(c.shown))
            << what;
        EXPECT_EQ(unit.label, c.label) << what;
        EXPECT_EQ(unit.plain_label, c.plain_label) << what;
    }
}

TEST(Units, ChoiceIsReadFromItsThreeWordsOnly) {
    EXPECT_EQ(parse_unit_choice("project"), UnitChoice::project);
    EXPECT_EQ(parse_unit_choice("si"), UnitChoice::si);
    EXPECT_EQ(parse_unit_choice("us"), UnitChoice::us);
    // The match is exact: no other case, no trailing blank, no shortened word. "metric" names a
    // project's system and is not a choice of output units.
    for (const char* wrong : {"", "SI", "metric", "si ", "u"}) {
        EXPECT_EQ(parse_unit_choice(wrong), std::nullopt) << wrong;
    }
}

TEST(Units, UnitSystemIsMetricOnlyForRecordValueOne) {
    EXPECT_EQ(unit_system_of_record(1), UnitSystem::metric);
    EXPECT_EQ(unit_system_of_record(2), UnitSystem::english);
    // 0 stands for the values that are neither 1 nor 2; they must still yield a system, and it is
    // English.
    EXPECT_EQ(unit_system_of_record(0), UnitSystem::english);
}

}  // namespace
}  // namespace kaldex
