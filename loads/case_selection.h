#pragma once
// The screens the two load programs share around the loads themselves: the banner, the
// choice of load cases, the short notices between cases, and the end of the session.
#include <string>

#include "common/geometry.h"
#include "common/screen.h"
#include "loads/case_titles.h"

namespace kaldex::loads {

// Banner with the project-name and date boxes, then the "TYPES OF LOADS" selection; returns
// the flags once they are confirmed.
CaseFlags select_cases(Screen& s, const Geometry& g, LoadProgram program);

// The head of a case's first screen: its title at the column, the numbers of joints and
// members of the frame. Ends on row 9.
void case_head(Screen& s, const std::string& title, int column, const Geometry& g);

// A notice on an erased screen: `blank_lines` empty lines, the text at the column,
// `blank_after` empty lines and a short pause.
void notice(Screen& s, int blank_lines, int column, const std::string& text, int blank_after = 0);
// "*** END OF SESSION ***" and "*** ACCESSING MENU ***".
void end_of_session(Screen& s);
// A fault the user must see before the program moves on: the lines on an erased screen, then
// a key to go on.
void show_fault(Screen& s, const std::string& headline, const std::string& detail,
                const std::string& what_next);

}  // namespace kaldex::loads
