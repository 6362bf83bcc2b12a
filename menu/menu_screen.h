#pragma once
// The screen pieces both menus share: banner, project line, numbered choices, the selection
// prompt and the message line under it.
#include <string>
#include <vector>

#include "common/screen.h"

namespace kaldex::menu {

// The menus' field editor: no abandon key, every column of the line usable.
inline constexpr EditorStyle kMenuStyle{.last_column = 80};

// Erase, a rule of 78 "=", the title centred, the rule again, the version line, an empty line.
void banner(Screen& s, const std::string& title);

// The project name: the first line of GEOMETRY.DAT on the data drive, "" when there is none.
std::string project_name(const Config& cfg);
// Whether the data drive holds a geometry at all (GEOMETRY.DAT present and not empty).
bool has_geometry(const Config& cfg);
// The framed project line, or a note that the data drive holds no project; then an empty line
// unless the screen needs every row.
enum class BlankAfter { yes, no };
void project_block(Screen& s, BlankAfter blank = BlankAfter::yes);

struct Choice {
    int number;
    std::string label;
};
// One line per choice: the label, a leader of dots and the number in brackets.
void show_choices(Screen& s, const std::vector<Choice>& choices);

// "Which is your Selection :" and a number from 0 to highest; anything else gets the bell and
// the question again. The cursor ends on the line below the prompt.
int ask_selection(Screen& s, int highest);

// A message line, centred as "*** ... ***" and padded to clear the line, with the bell; the
// cursor ends on the next line.
void show_message(Screen& s, const std::string& message);
// The message on the line under the prompt, then the cursor back on the prompt line.
void refuse(Screen& s, const std::string& message);
// A status line (how the last program the menu ran ended), centred on the line under the
// prompt without the bell; the cursor ends on the prompt line. Nothing for "".
void show_status(Screen& s, const std::string& status);
// After a program the menu ran as a child: its last screen stays until a key is pressed.
void wait_for_key(Screen& s);

// Messages that several screens show.
std::string not_built(const std::string& program);
std::string no_geometry(const Config& cfg);

// "Y" or "N" for a yes/no value.
inline std::string yes_no_text(bool yes) {
    return yes ? "Y" : "N";
}

}  // namespace kaldex::menu
