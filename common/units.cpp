/*
 * Works out the factors that turn a project's values into the units an output shows. The Units
 * constructor takes the powers of force and length from dimension_of, sizes the project's unit in
 * N and m with them, and divides by the size in the table that table_of picks. The results are
 * kept per kind, so a later conversion is a single multiplication. The tables and units_ are both
 * indexed by the numeric value of Quantity, so their order must agree with the enum.
 */
#include "common/units.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace kaldex {
namespace {

using namespace unit_size;

// A kind of quantity as powers of force and length.
struct Dimension {
    int force;
    int length;
};

// A stress is force over length squared, hence {1, -2}. Rotation has neither dimension and ends at
// {0, 0}, which makes its project size 1, since a power of 0 gives 1.
Dimension dimension_of(Quantity q) {
    switch (q) {
        case Quantity::force:
            return {1, 0};
        case Quantity::moment:
            return {1, 1};
        case Quantity::force_per_length:
            return {1, -1};
        case Quantity::length:
        case Quantity::displacement:
        case Quantity::section_size:
            return {0, 1};
        case Quantity::stress:
            return {1, -2};
        case Quantity::area:
            return {0, 2};
        case Quantity::inertia:
            return {0, 4};
        case Quantity::rotation:
            break;
    }
    return {0, 0};
}

// The unit an output shows a kind in: its size in N and m (of its own dimension) and labels.
struct ShownUnit {
    double size;
    std::string_view label;
    std::string_view plain_label;
};

constexpr double kKilonewton = 1000;
// 1000 pounds-force, expressed in N.
constexpr double kKip = 1000 * kPoundForce;
constexpr double kCentimetre = 0.01;
constexpr double kMillimetre = 0.001;

// One row per system, in the order of Quantity.
using UnitTable = std::array<ShownUnit, 10>;

// Rows are matched to kinds by position alone. A row left out would still compile: the later kinds
// would take their neighbour's unit, and the last size would be 0 and be divided by. Moment and
// force per length have the size of the force itself because the metre is 1.
const UnitTable kProjectMetric = {{
    {kKilogramForce, "kgf", "kgf"},
    {kKilogramForce, "kgf·m", "kgf-m"},
    {kKilogramForce, "kgf/m", "kgf/m"},
    {1, "m", "m"},
    {kCentimetre, "cm", "cm"},
    {kKilogramForce / (kCentimetre * kCentimetre), "kgf/cm²", "kgf/cm2"},
    {kCentimetre * kCentimetre, "cm²", "cm2"},
    {kCentimetre * kCentimetre * kCentimetre * kCentimetre, "cm⁴", "cm4"},
    {kCentimetre, "cm", "cm"},
    {1, "rad", "rad"},
}};
// The foot is not 1 in SI, so it has to appear in the moment, the force per length and the length.
const UnitTable kProjectEnglish = {{
    {kPoundForce, "lb", "lb"},
    {kPoundForce * kFoot, "lb·ft", "lb-ft"},
    {kPoundForce / kFoot, "lb/ft", "lb/ft"},
    {kFoot, "ft", "ft"},
    {kInch, "in", "in"},
    {kPoundForce / (kInch * kInch), "psi", "psi"},
    {kInch * kInch, "in²", "in2"},
    {kInch * kInch * kInch * kInch, "in⁴", "in4"},
    {kInch, "in", "in"},
    {1, "rad", "rad"},
}};
// 1 MPa is 1e6 N/m²; the force rows use kN, but the stress row does not.
const UnitTable kSi = {{
    {kKilonewton, "kN", "kN"},
    {kKilonewton, "kN·m", "kN-m"},
    {kKilonewton, "kN/m", "kN/m"},
    {1, "m", "m"},
    {kMillimetre, "mm", "mm"},
    {1e6, "MPa", "MPa"},
    {kMillimetre * kMillimetre, "mm²", "mm2"},
    {kMillimetre * kMillimetre * kMillimetre * kMillimetre, "mm⁴", "mm4"},
    {kMillimetre, "mm", "mm"},
    {1, "rad", "rad"},
}};
// Differs from the project's English units only where a force takes part: the kip replaces the
// pound, while the length, area and inertia rows are the same.
const UnitTable kUsCustomary = {{
    {kKip, "kip", "kip"},
    {kKip * kFoot, "kip·ft", "kip-ft"},
    {kKip / kFoot, "kip/ft", "kip/ft"},
    {kFoot, "ft", "ft"},
    {kInch, "in", "in"},
    {kKip / (kInch * kInch), "ksi", "ksi"},
    {kInch * kInch, "in²", "in2"},
    {kInch * kInch * kInch * kInch, "in⁴", "in4"},
    {kInch, "in", "in"},
    {1, "rad", "rad"},
}};

// SI and US customary are the same whatever the project's system; only the project choice looks at
// it. The reference stays valid because the tables live as long as the program.
const UnitTable& table_of(UnitSystem project, UnitChoice choice) {
    switch (choice) {
        case UnitChoice::si:
            return kSi;
        case UnitChoice::us:
            return kUsCustomary;
        case UnitChoice::project:
            break;
    }
    return project == UnitSystem::metric ? kProjectMetric : kProjectEnglish;
}

}  // namespace

UnitSystem unit_system_of_record(int value) {
    return value == 1 ? UnitSystem::metric : UnitSystem::english;
}

// Compares whole words, case included, and trims nothing. A caller must test the result before
// using it unless it has already limited the text to these words.
std::optional<UnitChoice> parse_unit_choice(std::string_view text) {
    if (text == "project") return UnitChoice::project;
    if (text == "si") return UnitChoice::si;
    if (text == "us") return UnitChoice::us;
    return std::nullopt;
}

Units::Units(UnitSystem project, UnitChoice choice) : project_(project), choice_(choice) {
    const bool metric = project_ == UnitSystem::metric;
    // units_ has one entry up to and including rotation, 10 in all, and UnitTable is fixed at 10
    // rows. A new kind therefore needs a row in each table and a larger UnitTable, and rotation
    // must stay last in the enum; otherwise the index below could run past the table.
    for (std::size_t i = 0; i < units_.size(); ++i) {
        const Quantity q = static_cast<Quantity>(i);
        const Dimension d = dimension_of(q);
        // The size in N and m of the project's coherent unit of this kind (kgf·m, lb/ft², ...).
        const double project_size = std::pow(metric ? kKilogramForce : kPoundForce, d.force) *
                                    std::pow(metric ? 1.0 : kFoot, d.length);
        const ShownUnit& shown = table_of(project_, choice_)[i];
        // For a stress in an English project shown in SI, the project size is 4.44822 / 0.3048²,
        // about 47.88 N/m². Divided by 1e6 that gives 4.788e-5, so 144 000 lb/ft² shows as about
        // 6.895 MPa.
        units_[i] = {project_size / shown.size, shown.label, shown.plain_label};
    }
}

}  // namespace kaldex
