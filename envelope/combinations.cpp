/*
 * Turns stored case flags into whole numbers, uses them to filter the load combinations, and
 * separately classifies members by their direction cosine. The functions share no state, but
 * case_flags() must run first to give valid_combinations() its flags, which are indexed from 1
 * while factors are indexed from 0.
 */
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

namespace {
// Rounding of the beam test: note the +5, which lifts every value by 0.005.
float beam_round(float x) {
    return std::floor(1000 * x + 5) / 1000;
}
}  // namespace

bool is_beam(float cos_alpha, float limit_angle) {
    float limit = std::cos(limit_angle * 3.1416f / 180);
    // With a 30 degree limit the limit cosine 0.86602 becomes 0.871; a cosine of 0.8661 also gives
    // 0.871 and passes, while 0.8651 gives 0.870 and fails.
    return std::fabs(beam_round(cos_alpha)) >= std::fabs(beam_round(limit));
}

}  // namespace kaldex::envelope
