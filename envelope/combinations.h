#pragma once
// The load combinations of ENVELOPE.INF that take part in the envelopes (the usable ones), and
// the test that tells a beam from a column by the limit angle.
#include <array>
#include <vector>

#include "common/envelope_files.h"
#include "common/files.h"
#include "common/member_kinds.h"

namespace kaldex::envelope {

// Case flags of record 32, rounded to whole numbers.
CaseFlags case_flags(const std::array<float, kCases>& record);

// A combination is usable for the envelopes when every non-zero factor belongs to a case that
// was analysed and integrated (flagged in record 32). File order is kept.
std::vector<Combination> usable_combinations(const std::vector<Combination>& combinations,
                                             const CaseFlags& flags);

// Is a member with direction cosine cos_alpha within the limit angle (degrees) of the
// horizontal? Both cosines are compared after the report's own rounding; the rule is the one of
// the members' kinds.
using kaldex::is_beam;

}  // namespace kaldex::envelope
