/*
 * Translates between single bytes and the names they are shown and typed by, using one table in
 * which the index is the character code. readable_form goes from stored bytes to text, while
 * parse_item goes from a typed line to an item through control_code. Nothing is kept between
 * calls.
 */
#include "install/control_names.h"

#include <array>

namespace kaldex::install {

namespace {

constexpr std::array<const char*, 33> kLowNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",  "SP"};
constexpr unsigned char kDelete = 127;

}  // namespace

const char* control_name(unsigned char code) {
    // Codes 0 to 32 index the table directly; codes from 128 up have no name and give nullptr like
    // ordinary letters.
    if (code < kLowNames.size()) return kLowNames[code];
    if (code == kDelete) return "DEL";
    return nullptr;
}

int control_code(std::string_view name) {
    for (std::size_t c = 0; c < kLowNames.size(); ++c) {
        if (name == kLowNames[c]) return static_cast<int>(c);
    }
    if (name == "DEL") return kDelete;
    return -1;
}

std::string readable_form(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        const char* name = control_name(static_cast<unsigned char>(ch));
        if (name) {
            out += name;
        } else {
            out += ch;
        }
        out += ' ';
    }
    return out;
}

SequenceItem parse_item(std::string_view line) {
    // A single character is taken literally before any name, so "A" is the letter A.
    if (line.size() == 1) return {ItemKind::character, line[0]};
    if (line == "END") return {ItemKind::end};
    if (line == "NC") return {ItemKind::no_change};
    int code = control_code(line);
    // An empty line or a lower-case "esc" finds no name and gives -1. NUL gives 0, a valid code,
    // so only negative values are ignored.
    if (code < 0) return {ItemKind::ignored};
    return {ItemKind::character, static_cast<char>(code)};
}

}  // namespace kaldex::install
