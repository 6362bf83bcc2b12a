#pragma once
// The design data of the envelope program (record 1 of ENVELOPE.INF): concrete and steel
// strengths, cover, limit angle and mode letter.
#include "common/envelope_files.h"
#include "common/screen.h"

namespace kaldex::menu {

// Shows the stored data, lets the user change it field by field, confirms and writes record 1.
void edit_design_data(Screen& s);

// Whether the data can drive the envelope program (strengths above zero).
bool design_data_entered(const EnvelopeData& d);

}  // namespace kaldex::menu
