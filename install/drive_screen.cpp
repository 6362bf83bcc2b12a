#include "install/drive_screen.h"

#include <string>

#include "common/screen.h"
#include "install/installation_program.h"

namespace kaldex::install {

namespace {

constexpr int kPromptColumn = 30;

// One drive letter on its line: the current letter is shown under the cursor and kept by
// Enter. Refused letters are asked again on the same line.
char ask_drive(Screen& s, const char* prompt, const char* accepted, char current) {
    for (;;) {
        s.at(kPromptColumn, prompt);
        s.text(std::string(1, current));
        s.back_space();
        FieldInput in = s.field(1, FieldKind::text);
        char letter = in.empty() ? current : in.text[0];
        s.cursor_up(1);
        if (letter < 'A' || letter > 'F') {
            s.bell();
            continue;
        }
        s.line_at(kPromptColumn, std::string(accepted) + letter + ": ");
        s.newline();
        return letter;
    }
}

}  // namespace

void define_drives(Installation& st) {
    Screen& s = st.screen();
    title_banner(s, {.title_column = 14,
                     .title = "*** ASSIGNMENT OF PROGRAMS AND DATA DRIVE UNITS ***",
                     .line_after_erase = true});
    s.newline(2);
    s.line_at(30, "RECOMMENDED ASSIGNMENT");
    s.line_at(30, "**********************");
    s.newline();
    s.at(15, "PROGRAMS --> DRIVE A:");
    s.line_at(49, "DATA --> DRIVE B:");
    s.newline(2);
    // Each accepted letter leaves its line and one empty line, so the programs line is four
    // lines above the cursor after both letters and seven after the confirmation.
    for (;;) {
        st.programs_drive =
            ask_drive(s, "PROGRAMS --> DRIVE  :", "PROGRAMS --> DRIVE ", st.programs_drive);
        st.config.drive =
            ask_drive(s, "DATA     --> DRIVE  :", "DATA     --> DRIVE ", st.config.drive);
        if (st.programs_drive == st.config.drive) {
            s.bell();
            s.cursor_up(4);
            continue;
        }
        s.newline(2);
        if (s.all_right(32) == 'Y') return;
        s.cursor_up(7);
    }
}

}  // namespace kaldex::install
