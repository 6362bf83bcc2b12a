#pragma once
// The editors of one terminal-table entry: its name, and each screen sequence item by item.
#include <string>

#include "common/config.h"

namespace kaldex {
class Screen;
}

namespace kaldex::install {

// Asks the new 5-byte field for one sequence of the named terminal. Items are typed one per
// line: a single character, a control-character name, "END" or "NC" (keep the present value).
// The result is confirmed before it is returned; a sequence of more than four characters is
// refused with the bell and edited again.
ConfigRecord edit_sequence(Screen& s, const std::string& title, const std::string& terminal,
                           const ConfigRecord& present);

// Asks the terminal's brand and model ("NC" keeps it) until the user confirms the answer.
void edit_name(Screen& s, TerminalEntry& entry);

}  // namespace kaldex::install
