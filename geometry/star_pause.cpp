/*
 * Holds the screen until the star key is pressed, and ends the report of an unreadable geometry
 * file with that pause, so the fault can be read before the screen is erased.
 */
#include "star_pause.h"

namespace kaldex::geometry {

void star_pause(Screen& s) {
    s.newline();
    s.at(11, "Press the <*> Key To Continue : ");
    s.cursor_on();
    while (s.read_key() != '*') {
    }
    s.line("*");
    s.cursor_off();
    s.erase();
    s.newline();
}

void report_unreadable_geometry(Screen& s, const std::string& fault, int menu_column) {
    s.newline();
    s.at(1, "ERROR -->");
    s.line_at(11, fault);
    s.line_at(11, "The geometry cannot be used; nothing has been changed.");
    star_pause(s);
    s.newline(4);
    s.line_at(menu_column, "*** ACCESSING MENU ***");
}

}  // namespace kaldex::geometry
