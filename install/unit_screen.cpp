/*
 * Draws a table of the units used in the two systems, then asks for 1 or 2 until it gets one of
 * them. The present value is shown as the default and typed over in place. The accepted number
 * goes into the installation's configuration in memory; nothing is written to the file here.
 */
#include "install/unit_screen.h"

#include <cmath>
#include <string>

#include "common/numfmt.h"
#include "common/screen.h"
#include "install/installation_program.h"

namespace kaldex::install {

namespace {

// Each row is 63 characters wide, the length of the rules above and below, and starts in the same
// column 9.
constexpr const char* kUnitsTable[] = {
    ": Modulus of Elasticity (E)         : Kg/cm2     : P.S.I      :",
    ": Coordinates                       : mt         : ft         :",
    ": Dimensions (B,H)                  : cm         : in         :",
    ": Inertia (I)                       : mt4        : ft4        :",
    ": Area (A)                          : mt2        : ft2        :",
    ": Forces and Shears                 : Kg         : lb         :",
    ": Moments                           : Kg-mt      : lb-ft      :",
    ": Distributed Loads                 : Kg/mt      : lb/ft      :",
    ": Uniform Temperature Change        : ^C         : ^F         :",
    ": Linear Temperature Gradient per   :            :            :",
    ":               Height of Element   : ^C/mt      : ^F/ft      :",
    ": Coefficient of Thermal Expansion  : 1/^C       : 1/^F       :",
};

constexpr const char* kUnitPrompt = "Which is your Selection  [1] - [2] :";

}  // namespace

void define_unit_system(Installation& st) {
    Screen& s = st.screen();
    title_banner(s, {.title_column = 24,
                     .title = "*** ASSIGNMENT OF UNIT SYSTEM ***",
                     .line_after_erase = true});
    s.newline();
    s.at(46, "METRIC");
    s.line_at(60, "ENGLISH");
    s.at(11, "PARAMETER");
    s.at(46, "SYSTEM [1]");
    s.line_at(60, "SYSTEM [2]  ");
    s.rule('-', 63, 9);
    for (const char* line : kUnitsTable) s.line_at(9, line);
    s.rule('-', 63, 9);
    s.newline();
    // A reference, so the assignment below changes the configuration itself.
    int& units = st.config.unit_system;
    for (;;) {
        s.at(21, kUnitPrompt);
        std::string shown = free_int(units);
        s.text(shown);
        // Back over the value to its sign position, where the field editor starts.
        for (std::size_t i = 0; i < shown.size(); ++i) s.back_space();
        FieldInput in = s.field(1);
        // Enter takes the stored value, which must still pass the check: a stored 0 is refused
        // like a typed one.
        int choice = in.empty() ? units : in.whole();
        // Back to the prompt's row, so that the next prompt or the accepted value overwrites it
        // instead of appearing below.
        s.cursor_up(1);
        if (choice != 1 && choice != 2) {
            s.bell();
            continue;
        }
        // Set only after the check, so a refused number does not become the next default.
        units = choice;
        // Writes the row again, so the choice stands in its usual form however it was typed.
        s.at(21, kUnitPrompt);
        s.line(free_int(units));
        return;
    }
}

}  // namespace kaldex::install
