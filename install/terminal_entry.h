#pragma once
// The 40-byte terminal-table entries of KALDEX.INF and how they turn into records 2 to 5.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/config.h"

namespace kaldex::install {

inline constexpr int kNameLength = 20;

// The four sequence fields of an entry, in the order they are edited, which is the order of
// records 2 to 5. An entry keeps the back-space field before the bell field; the record view
// has them the other way round.
enum class SequenceField { erase, line_up, bell, back_space };
inline constexpr std::array<SequenceField, 4> kEditOrder = {
    SequenceField::erase, SequenceField::line_up, SequenceField::bell, SequenceField::back_space};

ConfigRecord entry_field(const TerminalEntry& entry, SequenceField field);
void set_entry_field(TerminalEntry& entry, SequenceField field, const ConfigRecord& value);
// Record of the record view that holds the field's sequence (2 to 5).
int record_of(SequenceField field);

// The 20 name bytes as they are stored.
std::string entry_name(const TerminalEntry& entry);
// Cut or blank-filled to 20 characters.
void set_entry_name(TerminalEntry& entry, std::string_view name);
// The name as it may be shown: bytes that the terminal would take as controls become blanks.
std::string shown_name(const TerminalEntry& entry);
// A free entry has 20 name bytes of value 0.
bool is_free(const TerminalEntry& entry);
// Entries in use: those before the first free one (at most 18).
int entries_in_use(const ConfigFile& file);

// The characters before the terminator of a 5-byte field, or nothing when it has none.
std::optional<std::string> stored_sequence(const ConfigRecord& field);
// What the present value of a field shows: its sequence, or all five bytes when the field
// carries no terminator (a free slot holds five zeros).
std::string shown_sequence(const ConfigRecord& field);
// Every field of the entry carries its terminator, so its sequences can be put in use.
bool sequences_usable(const TerminalEntry& entry);

// The field stored after editing: the typed characters with terminator and blank filler, or,
// when nothing new was typed ("NC"), the present field unchanged. A present field without
// terminator is kept as the empty sequence, since no program could read it back.
ConfigRecord edited_field(const ConfigRecord& present, const std::optional<std::string>& typed);

// Writes the entry's four sequence fields into records 2 to 5 exactly as stored, in record
// order. Each write touches that record only.
void copy_to_records(ConfigFile& file, const TerminalEntry& entry);
// The screen sequences of an entry, cut at their terminators (the entry must be usable).
void take_sequences(Config& config, const TerminalEntry& entry);

}  // namespace kaldex::install
