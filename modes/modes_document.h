#pragma once
// B:MODES.DAT, the stored result of a vibration run (a result document, common/result_file.h):
//   {"format": "kaldex-modes 1", "units": "metric"|"english",
//    "masses_from": {"load_factors": {"DEAD": 1}, "unit_weight": 0, "dead_by_default": true},
//    "mass_matrix": "lumped"|"consistent", "divide": 1, "mass_freedoms": 6,
//    "moving_mass": [mx, my],
//    "masses": [{"joint": 2, "mx": .., "my": .., "rotational": .., "self": .., "loads": ..,
//                "extra_x": .., "extra_y": ..}, ...]                   (joints with mass only)
//    "modes": [{"mode": 1, "period": .., "frequency": .., "omega": ..,
//               "participation": [Γx, Γy], "effective_mass": [.., ..],
//               "mass_ratio": [.., ..], "cumulative": [.., ..],
//               "joints": [[dX, dY, rz], ...]               (every project joint, in order)
//               "inside": [[member, [[dX, dY, rz], ...]], ...] (joints inside divided members,
//                                                              from J to K, equally spaced)
//              }, ...]}
// Shapes are scaled to a largest translation of 1 at the project's joints. Masses are in the
// project's mass unit (kgf·s²/m or lb·s²/ft).
#include <nlohmann/json.hpp>

#include "modes/frame_masses.h"
#include "modes/mass_sources.h"
#include "modes/modal_analysis.h"
#include "modes/vibration_model.h"

namespace kaldex::modes {

inline constexpr const char* kModesFormat = "kaldex-modes 1";

struct RunDescription {
    bool metric = true;
    MassSources sources;
    MassMatrix matrix = MassMatrix::lumped;
    int divide = 1;
};

nlohmann::json modes_document(const RunDescription& run, const FrameMasses& masses,
                              const VibrationModel& model, const ModalResult& result);

}  // namespace kaldex::modes
