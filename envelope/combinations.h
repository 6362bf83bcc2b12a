#pragma once
// The load combinations of ENVELOPE.INF that take part in the envelopes, and the test that
// tells a beam from a column by the limit angle.
#include <array>
#include <vector>

#include "common/files.h"
#include "common/member_kinds.h"

namespace kaldex::envelope {

// Load factors of one combination, one per case in case order (index 0 = DEAD).
using Factors = std::array<float, kCases>;
// Case flags of record 32, rounded to whole numbers.
CaseFlags case_flags(const std::array<float, kCases>& record);

// A combination counts when it has a non-zero factor and every non-zero factor belongs to a
// case that was analysed and integrated. File order is kept.
std::vector<Factors> valid_combinations(const std::vector<Factors>& combinations,
                                        const CaseFlags& flags);

// Is a member with direction cosine cos_alpha within the limit angle (degrees) of the
// horizontal? Both cosines are compared after the report's own rounding; the rule is the one of
// the members' kinds.
using kaldex::is_beam;

}  // namespace kaldex::envelope
