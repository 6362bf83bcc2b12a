/*
 * Rounds the stored case flags and drops the load combinations that need an unflagged case.
 */
#include "envelope/combinations.h"

#include <cmath>

namespace kaldex::envelope {

CaseFlags case_flags(const std::array<float, kCases>& record) {
    CaseFlags flags{};
    // Flags count from 1 while the record counts from 0; element 0 stays zero.
    for (int c = 1; c <= kCases; ++c) flags[c] = static_cast<int>(std::lround(record[c - 1]));
    return flags;
}

std::vector<Combination> usable_combinations(const std::vector<Combination>& combinations,
                                             const CaseFlags& flags) {
    std::vector<Combination> usable;
    for (const Combination& comb : combinations) {
        // Without `any`, a row of zero factors would pass as usable.
        bool any = false, flagged = true;
        for (int c = 0; c < kCases; ++c) {
            if (comb.factors[c] == 0) continue;
            any = true;
            if (flags[c + 1] == 0) flagged = false;
        }
        if (any && flagged) usable.push_back(comb);
    }
    return usable;
}

}  // namespace kaldex::envelope
