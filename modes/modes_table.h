#pragma once
// The table of modes a vibration run shows on standard output (80 columns).
#include <string>

#include "modes/modes_document.h"

namespace kaldex::modes {

std::string modes_table(const RunDescription& run, const ModalResult& result);

}  // namespace kaldex::modes
