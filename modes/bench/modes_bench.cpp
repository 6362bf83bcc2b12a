// Times the natural modes of the limit frame of the suite (400 joints, 800 members, braces and
// pinned members), its DEAD loads as masses: 12 modes, from the masses to the checked modes
// (assembly, eigen solution, residuals and the counts of eigenvalues below each mode). Target:
// 100 ms, the median of 7 runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "common/config.h"
#include "fixtures/frame_builder.h"
#include "mechanics/frame_model.h"
#include "modes/frame_masses.h"
#include "modes/modal_analysis.h"
#include "modes/vibration_model.h"

int main() {
    using namespace kaldex;
    const Config cfg;
    const frames::FrameProject project = frames::limit_frame(cfg);
    modes::MassSources sources;
    sources.load_factors[1] = 1.0;
    modes::CaseLoads loads;
    loads[1] = project.cases[1];
    const Geometry& g = project.geometry;
    constexpr double kTargetMs = 100;
    constexpr int kModes = 12;

    std::vector<double> times;
    modes::ModalResult result;
    for (int run = 0; run < 7; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        const modes::FrameMasses masses =
            modes::frame_masses(g, cfg.metric(), sources, {}, loads, "B:SETTINGS.DAT");
        const modes::VibrationModel model = modes::vibration_model(
            mechanics::frame_model(g, static_cast<double>(g.e) * cfg.units_factor()), masses,
            mechanics::MemberMass::lumped, 1);
        result = modes::modal_analysis(model, kModes);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf(
        "modes: limit frame (%d joints, %d members), %zu modes, first period %.4f s: "
        "%.1f ms (target %.0f ms)\n",
        g.nj(), g.nm(), result.modes.size(), result.modes.front().period, median, kTargetMs);
    return median <= kTargetMs ? 0 : 1;
}
