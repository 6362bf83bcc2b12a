#pragma once
// Envelopes over load combinations at the stations of a member: for N, V and M the largest and
// smallest value, the combination that governs it and the three actions acting with it.
#include <array>
#include <vector>

#include "post/stations.h"

namespace kaldex::post {

enum Action { kN = 0, kV = 1, kM = 2 };
// "N", "V", "M".
const char* action_name(int action);

// The governing combination of one extreme and the concurrent actions (its own included).
struct Governing {
    float value = 0;
    int combination = 0;  // C<combination>
    float n = 0, v = 0, m = 0;
};

// One station of the envelope: max and min of N, V, M (index by Action).
struct EnvelopeStation {
    Station station;
    std::array<Governing, 3> max, min;
};

// `by_combination[i]` are the values of combination `numbers[i]` at the same stations of one
// member. Ties keep the first combination in file order. Empty when there is no combination.
std::vector<EnvelopeStation> member_envelope(
    const std::vector<std::vector<StationValues>>& by_combination, const std::vector<int>& numbers);

}  // namespace kaldex::post
