#pragma once
// The units the new outputs show their numbers in: the project's own (kgf and m, or lb and ft,
// as the unit system of KALDEX.INF says), or on request SI or US customary. Every output that
// takes "--units project|si|us" converts through here, so a kip is the same kip in a table, a
// picture and a design check.
//
// A value handed in is always in the project's coherent units: forces in kgf (lb), lengths in
// m (ft), and every other kind built from those two (a moment in kgf·m, a stress in kgf/m², an
// inertia in m⁴, a rotation in radians), as the mechanics layer computes them. What comes out is
// in the unit of the chosen system for that kind of quantity:
//
//   kind               project metric   project English   SI       US customary
//   force              kgf              lb                kN       kip
//   moment             kgf·m            lb·ft             kN·m     kip·ft
//   force per length   kgf/m            lb/ft             kN/m     kip/ft
//   length             m                ft                m        ft
//   displacement       cm               in                mm       in
//   stress             kgf/cm²          psi               MPa      ksi
//   area               cm²              in²               mm²      in²
//   inertia            cm⁴              in⁴               mm⁴      in⁴
//   section size       cm               in                mm       in
//   rotation           rad              rad               rad      rad
//
// The project's displacements, stresses and section values are shown as the suite itself
// shows them (the results report prints displacements in cm or in, sections are entered in cm
// or in and the modulus in kg/cm² or lb/in²).
#include <array>
#include <optional>
#include <string_view>

namespace kaldex {

// The unit system of a project (record 6 of KALDEX.INF: 1 metric, anything else English).
enum class UnitSystem { metric, english };

UnitSystem unit_system_of_record(int value);
// The value record 6 holds for it (1 metric, 2 English).
inline int unit_system_record(UnitSystem s) {
    return s == UnitSystem::metric ? 1 : 2;
}

// What an output was asked to show its numbers in.
enum class UnitChoice { project, si, us };

// "project", "si" or "us" (as typed on the command line, lower case); nothing for anything else.
std::optional<UnitChoice> parse_unit_choice(std::string_view text);
// The choices as a usage text shows them.
inline constexpr std::string_view kUnitChoices = "project|si|us";

enum class Quantity {
    force,
    moment,
    force_per_length,
    length,
    displacement,
    stress,
    area,
    inertia,
    section_size,
    rotation,
};

// One kind of quantity in one system: shown value = project value × factor.
struct Unit {
    double factor = 1;
    std::string_view label;        // as a page or picture shows it: "kN·m", "mm⁴" (UTF-8)
    std::string_view plain_label;  // one byte a character, for the console and CSV: "kN-m"
};

// The units of one output: the project's system and the choice made for the output.
class Units {
  public:
    Units(UnitSystem project, UnitChoice choice);

    Unit unit(Quantity q) const { return units_[static_cast<std::size_t>(q)]; }
    double shown(Quantity q, double project_value) const { return project_value * unit(q).factor; }

    UnitSystem project() const { return project_; }
    UnitChoice choice() const { return choice_; }

  private:
    UnitSystem project_;
    UnitChoice choice_;
    // Worked out once: a drawing converts every ordinate it labels.
    std::array<Unit, static_cast<std::size_t>(Quantity::rotation) + 1> units_;
};

// The exact definitions every factor derives from.
namespace unit_size {
inline constexpr double kStandardGravity = 9.80665;         // m/s²
inline constexpr double kKilogramForce = kStandardGravity;  // N
inline constexpr double kPoundForce = 4.4482216152605;      // N
inline constexpr double kFoot = 0.3048;                     // m
inline constexpr double kInch = kFoot / 12;                 // m
}  // namespace unit_size

}  // namespace kaldex
