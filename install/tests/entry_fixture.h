#pragma once
// A terminal-table entry built from its name and its four sequences in record order.
#include <string>

#include "common/config.h"
#include "install/terminal_entry.h"

namespace kaldex::install {

inline TerminalEntry make_entry(const std::string& name, const std::string& erase,
                                const std::string& line_up, const std::string& bell,
                                const std::string& back_space) {
    TerminalEntry e{};
    set_entry_field(e, SequenceField::erase, sequence_record(erase));
    set_entry_field(e, SequenceField::line_up, sequence_record(line_up));
    set_entry_field(e, SequenceField::bell, sequence_record(bell));
    set_entry_field(e, SequenceField::back_space, sequence_record(back_space));
    set_entry_name(e, name);
    return e;
}

}  // namespace kaldex::install
