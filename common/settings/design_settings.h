#pragma once
// The "design" subject of B:SETTINGS.DAT: the data of the design to ACI 318-19. Values are in
// the units the subject names ("units": "si" for MPa and mm, "us" for psi and in; by default the
// project's: SI for a metric project, US for an English one) and are handed out in MPa and mm.
//   "fc", "fy", "fyt"   concrete strength, longitudinal and transverse steel yield strengths
//                       (by default f'c and fy of ENVELOPE.INF, fyt = fy)
//   "lambda"            lightweight-concrete factor λ, 0.75 to 1 (1, normal weight)
//   "clear_cover"       clear cover to the stirrups (by default from ENVELOPE.INF's cover to the
//                       steel centroid, less the stirrup and half a bar)
//   "aggregate"         nominal maximum size of the coarse aggregate (19 mm, 3/4 in)
//   "bar", "stirrup"    bar sizes: "#3".."#11" or "10".."36" (#6/#3, or 19/10)
//   "column_bars"       {"per_face": n, "side": n}: bars on each face normal to bending and on
//                       each side face between them; without it the least ratio is chosen
//   "frame"             "sway" or "non_sway"; without it the stability index decides
//   "sustained"         the cases whose loads are sustained (["DEAD"])
//   "long_term_factor"  ξ of 24.2.4.1.3, above 0 and at most 2 (2, five years or more)
//   "deflections"       the service checks: [{"factors": {"DEAD": 1, "LIVE": 1},
//                       "part": "live" | "after_attachment", "limit": 360}, ...]; by default
//                       D + L with L/360 for the live part and L/240 after attachment
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../load_cases.h"
#include "../units.h"

namespace kaldex {

enum class FrameSway { by_stability_index, sway, non_sway };

// Which part of a service combination's deflection a limit of Table 24.2.2 applies to.
enum class DeflectionPart {
    live,              // the immediate deflection of the cases that are not sustained
    after_attachment,  // the long-term deflection of the sustained cases plus the live part
};
const char* deflection_part_name(DeflectionPart p);  // "live", "after_attachment"

struct DeflectionCheck {
    std::array<double, kCases> factors{};  // DEAD .. EART
    DeflectionPart part = DeflectionPart::live;
    double limit = 360;  // L/limit
};

struct ColumnBars {
    int per_face = 0;  // on each of the two faces normal to bending, at least 2
    int side = 0;      // on each side face, between the corner bars
};

struct DesignSettings {
    UnitChoice units = UnitChoice::si;  // of the data as written (si or us)
    std::optional<double> fc, fy, fyt;  // MPa
    double lambda = 1;
    std::optional<double> clear_cover;  // mm
    std::optional<double> aggregate;    // mm
    std::optional<std::string> bar, stirrup;
    std::optional<ColumnBars> column_bars;
    FrameSway frame = FrameSway::by_stability_index;
    std::array<bool, kCases> sustained{true, false, false, false, false, false};
    double long_term_factor = 2;
    std::optional<std::vector<DeflectionCheck>> deflections;
};

// Reads the subject as ProjectSettings holds it (an empty object gives the defaults); `project`
// gives the default units. An unknown key or a value out of its range is a DataError
// "B:SETTINGS.DAT: design.fc: must be a number above 0", `display` naming the file.
DesignSettings design_settings(const nlohmann::json& subject, UnitSystem project,
                               const std::string& display);

}  // namespace kaldex
