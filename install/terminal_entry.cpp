/*
 * Converts between the 40 bytes of a terminal entry, its single fields and the strings a screen
 * uses. offset_of and record_of hold the two layouts, and fields are reached through them so that
 * bell and back-space are not swapped. An entry goes two ways: copy_to_records puts its raw fields
 * into the file, take_sequences puts the cut strings into a Config in memory. The second needs an
 * entry for which sequences_usable is true.
 */
#include "install/terminal_entry.h"

#include <algorithm>

namespace kaldex::install {

namespace {

constexpr std::size_t kFieldLength = 5;
// Four fields of five bytes fill offsets 0 to 19; the name takes the 20 bytes after them.
constexpr std::size_t kNameOffset = 20;

std::size_t offset_of(SequenceField field) {
    switch (field) {
        case SequenceField::erase:
            return 0;
        case SequenceField::line_up:
            return 5;
        case SequenceField::back_space:
            return 10;
        case SequenceField::bell:
            return 15;
    }
    return 0;
}

}  // namespace

ConfigRecord entry_field(const TerminalEntry& entry, SequenceField field) {
    ConfigRecord r;
    std::copy_n(entry.begin() + offset_of(field), kFieldLength, r.begin());
    return r;
}

void set_entry_field(TerminalEntry& entry, SequenceField field, const ConfigRecord& value) {
    std::copy(value.begin(), value.end(), entry.begin() + offset_of(field));
}

int record_of(SequenceField field) {
    switch (field) {
        case SequenceField::erase:
            return record::kErase;
        case SequenceField::line_up:
            return record::kLineUp;
        case SequenceField::bell:
            return record::kBell;
        case SequenceField::back_space:
            return record::kBackSpace;
    }
    return record::kErase;
}

std::string entry_name(const TerminalEntry& entry) {
    // A free entry gives 20 zero characters, not an empty string.
    return std::string(entry.begin() + kNameOffset, entry.end());
}

void set_entry_name(TerminalEntry& entry, std::string_view name) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kNameLength); ++i) {
        // "ABC" is stored as those three characters and 17 blanks. Even an empty name becomes 20
        // blanks, which are not 0, so the entry no longer counts as free.
        entry[kNameOffset + i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : ' ';
    }
}

std::string shown_name(const TerminalEntry& entry) {
    std::string name = entry_name(entry);
    for (char& c : name) {
        auto b = static_cast<unsigned char>(c);
        // Codes 32 to 126 stay as they are; replacing one for one keeps the length at 20.
        if (b < 32 || b >= 127) c = ' ';
    }
    return name;
}

bool is_free(const TerminalEntry& entry) {
    return std::all_of(entry.begin() + kNameOffset, entry.end(),
                       [](std::uint8_t b) { return b == 0; });
}

int entries_in_use(const ConfigFile& file) {
    for (int k = 1; k <= kTerminalEntries; ++k) {
        // Counting stops at the first gap: with entries 1, 2 and 4 named and 3 free, the result is
        // 2 and entry 4 is not counted.
        if (is_free(file.terminal(k))) return k - 1;
    }
    return kTerminalEntries;
}

std::optional<std::string> stored_sequence(const ConfigRecord& field) {
    auto end = std::find(field.begin(), field.end(), kSequenceTerminator);
    // A terminator in the first byte yields an empty string, which is a valid sequence; nullopt
    // means that no terminator was found.
    if (end == field.end()) return std::nullopt;
    return std::string(field.begin(), end);
}

std::string shown_sequence(const ConfigRecord& field) {
    return stored_sequence(field).value_or(std::string(field.begin(), field.end()));
}

bool sequences_usable(const TerminalEntry& entry) {
    return std::all_of(kEditOrder.begin(), kEditOrder.end(), [&](SequenceField f) {
        return stored_sequence(entry_field(entry, f)).has_value();
    });
}

ConfigRecord edited_field(const ConfigRecord& present, const std::optional<std::string>& typed) {
    // A typed empty string also takes this way, so a sequence can be cleared on purpose.
    if (typed) return sequence_record(*typed);
    if (stored_sequence(present)) return present;
    return sequence_record("");
}

// The four sequences of the chosen terminal go in together, so records 2 to 5 never mix two
// terminals.
void copy_to_records(ConfigFile& file, const TerminalEntry& entry) {
    std::vector<std::pair<int, ConfigRecord>> records;
    // The whole field is copied, including the bytes behind the terminator, which take_sequences
    // cuts off.
    for (SequenceField f : kEditOrder) records.emplace_back(record_of(f), entry_field(entry, f));
    file.write_records(records);
}

void take_sequences(Config& config, const TerminalEntry& entry) {
    // A field without terminator would become an empty sequence here without notice, hence the
    // condition that the entry be usable.
    auto seq = [&](SequenceField f) { return stored_sequence(entry_field(entry, f)).value_or(""); };
    config.erase = seq(SequenceField::erase);
    config.line_up = seq(SequenceField::line_up);
    config.bell = seq(SequenceField::bell);
    config.back_space = seq(SequenceField::back_space);
}

}  // namespace kaldex::install
