/*
 * Turns a finished vibration run into the JSON document that is stored as its result. The run's
 * description, the joint masses and the modes are written by separate helpers and joined at the
 * end. Nothing is computed here beyond the sums and shares that the mass and result types give on
 * request. The model tells which entries of a shape belong to project joints and which lie inside
 * members, so it must be the one the result was solved from.
 */
#include "modes/modes_document.h"

namespace kaldex::modes {

namespace {

nlohmann::json pair_of(const std::array<double, 2>& v) {
    return nlohmann::json::array({v[0], v[1]});
}

nlohmann::json triple_of(const std::array<double, 3>& v) {
    return nlohmann::json::array({v[0], v[1], v[2]});
}

nlohmann::json masses_from(const MassSources& s) {
    // Made an object from the start: with no factor counted it is written as {} and not as null. A
    // case left out of it had the factor 0.
    nlohmann::json factors = nlohmann::json::object();
    for (int c = 1; c <= kCases; ++c) {
        const double f = s.load_factors[static_cast<std::size_t>(c)];
        if (f != 0) factors[kCaseCodes[c]] = f;
    }
    return {{"load_factors", factors},
            {"unit_weight", s.unit_weight},
            {"dead_by_default", s.dead_by_default}};
}

nlohmann::json joint_masses(const FrameMasses& masses) {
    nlohmann::json out = nlohmann::json::array();
    for (std::size_t j = 0; j < masses.joints.size(); ++j) {
        const JointMasses& m = masses.joints[j];
        // A joint with mass in one direction only, or only a rotational one, is still listed.
        // Since joints are skipped, a reader must go by the "joint" number and not by the
        // position.
        if (m.mx() == 0 && m.my() == 0 && m.rotational == 0) continue;
        out.push_back({{"joint", j + 1},
                       {"mx", m.mx()},
                       {"my", m.my()},
                       {"rotational", m.rotational},
                       {"self", m.self},
                       {"loads", m.loads},
                       {"extra_x", m.extra_x},
                       {"extra_y", m.extra_y}});
    }
    return out;
}

// Needs the whole result and not just its own mode, because the cumulative share adds up the modes
// from the first to this one.
nlohmann::json mode_entry(const VibrationModel& model, const ModalResult& result, std::size_t i) {
    const ModeResult& mode = result.modes[i];
    nlohmann::json joints = nlohmann::json::array();
    // The shape holds the project's joints first, so its leading entries are written in joint
    // order without numbers; the joints inside members follow apart.
    for (int j = 0; j < model.project_joints; ++j) {
        joints.push_back(triple_of(mode.shape[static_cast<std::size_t>(j)]));
    }
    nlohmann::json inside = nlohmann::json::array();
    for (std::size_t m = 0; m < model.joints_along().size(); ++m) {
        const std::vector<int>& along = model.joints_along()[m];
        // The list includes both end joints, so two entries mean that nothing lies between them,
        // and the member is left out.
        if (along.size() <= 2) continue;
        nlohmann::json points = nlohmann::json::array();
        // Both ends are passed over, as they are already among the project's joints: a list of 5
        // joints gives the points 1, 2 and 3. The entries of the list are indexes into the shape.
        for (std::size_t p = 1; p + 1 < along.size(); ++p) {
            points.push_back(triple_of(mode.shape[static_cast<std::size_t>(along[p])]));
        }
        inside.push_back(nlohmann::json::array({m + 1, points}));
    }
    return {{"mode", i + 1},
            {"period", mode.period},
            {"frequency", mode.frequency},
            {"omega", mode.omega},
            {"participation", pair_of(mode.participation)},
            {"effective_mass", pair_of(mode.effective_mass)},
            {"mass_ratio", pair_of(result.share(i))},
            {"cumulative", pair_of(result.cumulative(i))},
            {"joints", joints},
            {"inside", inside}};
}

}  // namespace

nlohmann::json modes_document(const RunDescription& run, const FrameMasses& masses,
                              const VibrationModel& model, const ModalResult& result) {
    nlohmann::json modes = nlohmann::json::array();
    for (std::size_t i = 0; i < result.modes.size(); ++i) {
        modes.push_back(mode_entry(model, result, i));
    }
    return {{"format", kModesFormat},
            {"units", run.metric ? "metric" : "english"},
            {"masses_from", masses_from(run.sources)},
            {"mass_matrix", run.matrix == MassMatrix::consistent ? "consistent" : "lumped"},
            {"divide", run.divide},
            {"mass_freedoms", result.mass_freedoms},
            {"moving_mass", pair_of(result.moving_mass)},
            {"masses", joint_masses(masses)},
            {"modes", modes}};
}

}  // namespace kaldex::modes
