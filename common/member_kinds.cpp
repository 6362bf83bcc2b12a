/*
 * Sorts each member of a frame into beam or column: an override under its number wins, otherwise
 * its direction cosine is tested against that of the limit angle.
 */
#include "member_kinds.h"

#include <cmath>

namespace kaldex {

std::string_view member_kind_name(MemberKind kind) {
    return kind == MemberKind::beam ? "beam" : "column";
}

namespace {
// Rounding of the beam test: note the +5, which lifts every value by 0.005.
float beam_round(float x) {
    return std::floor(1000 * x + 5) / 1000;
}
}  // namespace

bool is_beam(float cos_alpha, float limit_angle) {
    float limit = std::cos(limit_angle * 3.1416f / 180);
    // At 45 degrees the bound is floor(707.1 + 5) / 1000 = 0.712; a cosine of 0.7065 gives 0.711,
    // so a column.
    return std::fabs(beam_round(cos_alpha)) >= std::fabs(beam_round(limit));
}

std::vector<MemberKind> member_kinds(const Geometry& g, float limit_angle,
                                     const std::map<int, MemberKind>& overrides) {
    constexpr float kDefaultLimitAngle = 45;
    // A negative angle falls back to the default too.
    const float angle = limit_angle > 0 ? limit_angle : kDefaultLimitAngle;
    std::vector<MemberKind> kinds;
    kinds.reserve(g.members.size());
    for (int m = 1; m <= g.nm(); ++m) {
        // Overrides numbered outside 1 to nm() are never looked up and have no effect.
        const auto given = overrides.find(m);
        if (given != overrides.end()) {
            kinds.push_back(given->second);
        } else {
            kinds.push_back(is_beam(g.member(m).cos, angle) ? MemberKind::beam
                                                            : MemberKind::column);
        }
    }
    return kinds;
}

}  // namespace kaldex
