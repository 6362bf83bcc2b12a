/*
 * Reduces a member's combinations to extremes, one station at a time. Each extreme carries the
 * other actions of the same combination, so the three can be used together.
 */
#include "post/envelopes.h"

namespace kaldex::post {

const char* action_name(int action) {
    static const char* const names[] = {"N", "V", "M"};
    return names[action];
}

std::vector<EnvelopeStation> member_envelope(
    const std::vector<std::vector<StationValues>>& by_combination,
    const std::vector<int>& numbers) {
    std::vector<EnvelopeStation> out;
    if (by_combination.empty()) return out;
    const std::size_t stations = by_combination.front().size();
    out.resize(stations);
    for (std::size_t i = 0; i < stations; ++i) {
        EnvelopeStation& e = out[i];
        e.station = by_combination.front()[i].station;
        for (std::size_t c = 0; c < by_combination.size(); ++c) {
            const StationValues& sv = by_combination[c].at(i);
            const float values[3] = {sv.n, sv.v, sv.m};
            const Governing g{0, numbers.at(c), sv.n, sv.v, sv.m};
            for (int a = 0; a < 3; ++a) {
                // The first combination seeds both extremes, so moments of -8 and -5 give a
                // maximum of -5 rather than 0. Strict comparisons then leave the earlier
                // combination in place on a tie.
                if (c == 0 || values[a] > e.max[a].value) {
                    e.max[a] = g;
                    e.max[a].value = values[a];
                }
                if (c == 0 || values[a] < e.min[a].value) {
                    e.min[a] = g;
                    e.min[a].value = values[a];
                }
            }
        }
    }
    return out;
}

}  // namespace kaldex::post
