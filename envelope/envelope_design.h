#pragma once
// KALDEXEN: envelopes of the valid load combinations for every beam, the design of its
// rectangular section, one printed block per member, and the hand-over to EMENU.
#include "common/program.h"

namespace kaldex::envelope {

ProgramName envelope_design(Environment& env);

}  // namespace kaldex::envelope
