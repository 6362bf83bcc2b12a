#pragma once
// The names by which the installation shows and takes the characters of a screen sequence:
// the control characters 0 to 32 and 127 by their usual abbreviations, everything else as
// itself.
#include <string>
#include <string_view>

namespace kaldex::install {

// Name of a control character ("ESC" for 27, "SP" for 32, "DEL" for 127), or nullptr for a
// character that is shown as itself.
const char* control_name(unsigned char code);
// The code a name stands for, or -1 when the text is not one of the names (names are capitals).
int control_code(std::string_view name);

// Every byte followed by one blank, control characters by their names: "ESC [ A ".
std::string readable_form(std::string_view bytes);

// One typed item of the sequence editor.
enum class ItemKind {
    character,  // a character to append (one typed character, or a known name)
    end,        // "END": the sequence is complete
    no_change,  // "NC": keep the present value
    ignored,    // an empty line or an unknown name: the same item is asked again
};
struct SequenceItem {
    ItemKind kind = ItemKind::ignored;
    char code = 0;
};
SequenceItem parse_item(std::string_view line);

}  // namespace kaldex::install
