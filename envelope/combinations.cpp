#include "envelope/combinations.h"

#include <cmath>

namespace kaldex::envelope {

CaseFlags case_flags(const std::array<float, kCases>& record) {
    CaseFlags flags{};
    for (int c = 1; c <= kCases; ++c) flags[c] = static_cast<int>(std::lround(record[c - 1]));
    return flags;
}

std::vector<Factors> valid_combinations(const std::vector<Factors>& combinations,
                                        const CaseFlags& flags) {
    std::vector<Factors> valid;
    for (const Factors& f : combinations) {
        bool any = false, usable = true;
        for (int c = 0; c < kCases; ++c) {
            if (f[c] == 0) continue;
            any = true;
            if (flags[c + 1] == 0) usable = false;
        }
        if (any && usable) valid.push_back(f);
    }
    return valid;
}

}  // namespace kaldex::envelope
