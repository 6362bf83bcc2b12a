/*
 * Solves for the natural modes of a vibration model and works out what each takes of the ground's
 * motion. The stiffness and mass matrices and the two ground motions are built once and shared by
 * the solver and the per-mode results. Without a given count the solution is repeated with more
 * modes until they take enough of the mass moving in X, and the surplus is then cut off. The
 * shares are not stored: they are worked out on request from the effective masses and the moving
 * mass.
 */
#include "modes/modal_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "mechanics/vibration.h"

namespace kaldex::modes {

namespace {

using mechanics::NaturalMode;
using mechanics::VibrationFault;

ModeResult mode_result(const VibrationModel& model, const Eigen::SparseMatrix<double>& mass,
                       const NaturalMode& mode, const std::array<Eigen::VectorXd, 2>& ground) {
    ModeResult r;
    r.omega = std::sqrt(mode.omega_squared);
    r.period = 2 * std::numbers::pi / r.omega;
    r.frequency = r.omega / (2 * std::numbers::pi);
    for (std::size_t d = 0; d < 2; ++d) {
        r.participation[d] = mechanics::participation_factor(mass, mode, ground[d]);
        r.effective_mass[d] = r.participation[d] * r.participation[d];
    }
    // A negative index marks a direction with no freedom of its own, which doesn't move and is
    // shown as 0.
    auto value = [&](int freedom) { return freedom < 0 ? 0.0 : mode.shape(freedom); };
    double largest = 0;
    for (std::size_t j = 0; j < model.freedoms.index.size(); ++j) {
        const std::array<int, 3>& f = model.freedoms.index[j];
        r.shape.push_back({value(f[0]), value(f[1]), value(f[2])});
        // Joints past the project's own still get their shape stored, but have no say in the
        // scale. This relies on the project's joints coming first in the model.
        if (static_cast<int>(j) >= model.project_joints) continue;
        for (std::size_t d = 0; d < 2; ++d) {
            // The value is kept with its sign, so that dividing by it gives +1: with translations
            // 0.2 and -0.4 the largest is -0.4, and they become -0.5 and 1.
            if (std::abs(r.shape.back()[d]) > std::abs(largest)) largest = r.shape.back()[d];
        }
    }
    // A mode that moves only joints inside members (or only rotations) is scaled by its largest
    // translation anywhere.
    if (largest == 0) {
        for (const auto& s : r.shape) {
            for (std::size_t d = 0; d < 2; ++d) {
                if (std::abs(s[d]) > std::abs(largest)) largest = s[d];
            }
        }
    }
    // With no translation anywhere there is nothing to divide by, and the shape stays as the
    // solver scaled it.
    if (largest != 0) {
        for (auto& s : r.shape) {
            for (double& v : s) v /= largest;
        }
    }
    return r;
}

}  // namespace

std::array<double, 2> ModalResult::share(std::size_t mode) const {
    std::array<double, 2> out{};
    for (std::size_t d = 0; d < 2; ++d) {
        // A direction in which no mass moves gets a share of 0 instead of a division by zero.
        out[d] = moving_mass[d] > 0 ? modes[mode].effective_mass[d] / moving_mass[d] : 0;
    }
    return out;
}

std::array<double, 2> ModalResult::cumulative(std::size_t mode) const {
    std::array<double, 2> out{};
    for (std::size_t i = 0; i <= mode; ++i) {
        const std::array<double, 2> s = share(i);
        out[0] += s[0];
        out[1] += s[1];
    }
    return out;
}

ModalResult modal_analysis(const VibrationModel& model, std::optional<int> count) {
    const Eigen::SparseMatrix<double> k = stiffness_matrix(model);
    const Eigen::SparseMatrix<double> m = mass_matrix(model);
    ModalResult out;
    out.mass_freedoms = mechanics::mass_freedoms(m);
    if (out.mass_freedoms == 0) throw VibrationFault("the frame has no mass");
    const std::array<Eigen::VectorXd, 2> ground{ground_motion(model, 0), ground_motion(model, 1)};
    for (std::size_t d = 0; d < 2; ++d) out.moving_mass[d] = mechanics::moving_mass(m, ground[d]);

    if (count && *count > out.mass_freedoms) {
        throw TooManyModes("--count: the frame has " + std::to_string(out.mass_freedoms) +
                           " freedoms with mass, so at most as many modes");
    }
    const int most = std::min(kMostModes, out.mass_freedoms);
    // The search starts from 12 modes, or fewer if the frame has fewer freedoms with mass, and
    // doubles up to the limit: 12, 24, 48, 50.
    int asked = count ? *count : std::min(std::max(kFewestModes, 12), most);
    std::vector<NaturalMode> modes;
    while (true) {
        modes = mechanics::natural_modes(k, m, asked);
        // A given count is solved just once, whatever mass it takes; the search also ends when no
        // more modes may be asked for.
        if (count || asked >= most) break;
        double taken = 0;
        for (const NaturalMode& mode : modes) {
            taken += std::pow(mechanics::participation_factor(m, mode, ground[0]), 2);
        }
        // With no mass moving in X there is no share to reach, so the first batch is final and the
        // cut below leaves it whole.
        if (out.moving_mass[0] == 0 || taken >= kMassShareSought * out.moving_mass[0]) break;
        asked = std::min(2 * asked, most);
    }
    for (const NaturalMode& mode : modes) out.modes.push_back(mode_result(model, m, mode, ground));
    if (!count) {
        // Keep the fewest that take the share sought (at least 3 or all there are).
        std::size_t keep = out.modes.size();
        for (std::size_t i = 0; i < out.modes.size(); ++i) {
            if (out.moving_mass[0] > 0 && out.cumulative(i)[0] >= kMassShareSought) {
                keep = i + 1;
                break;
            }
        }
        // Cumulative shares of 0.7, 0.85, 0.93 keep three modes; 0.95 in the first mode alone
        // gives 1, raised here to 3. When the share is never reached, keep is still the full
        // number.
        keep = std::max(keep, std::min<std::size_t>(kFewestModes, out.modes.size()));
        out.modes.resize(keep);
    }
    return out;
}

}  // namespace kaldex::modes
