/*
 * Runs the main menu in a loop, sending selections 1 to 3 to their screens until 0 ends it. The
 * Installation object carries the shared state: a working copy of the configuration and the screen
 * built from it. Drive and unit choices stay in that copy until store_drive_and_units writes them
 * at selection 0, so leaving by an exception loses them.
 */
#include "install/installation_program.h"

#include <cmath>

#include "common/numfmt.h"
#include "install/drive_screen.h"
#include "install/terminal_entry.h"
#include "install/terminal_screens.h"
#include "install/unit_screen.h"

namespace kaldex::install {

// config is a copy, so choices made on the screens do not alter env.config.
Installation::Installation(Environment& e) : env(e), config(e.config) {
    screen_.emplace(env.console, config, kInstallStyle);
}

void Installation::use_terminal(const TerminalEntry& entry) {
    // The sequences must be in config before the screen is rebuilt, because the new Screen is
    // constructed from it.
    take_sequences(config, entry);
    screen_.emplace(env.console, config, kInstallStyle);
}

namespace {

constexpr const char* kSelectionPrompt = "Which is your Selection :";

void show_menu(Screen& s) {
    title_banner(s, {.title_column = 22,
                     .title = "*** PROGRAMA INSTALACION 'KALDEX' ***",
                     .banner_column = 22});
    s.newline(5);
    for (const char* option : {"End of Installation ...................... [0]",
                               "Define Screen Control Sequences .......... [1]",
                               "Define Programs and Data Drive Units ..... [2]",
                               "Define Unit System ....................... [3]"}) {
        s.line_at(20, option);
        s.newline();
    }
    s.newline();
}

int ask_selection(Screen& s) {
    for (;;) {
        s.at(30, kSelectionPrompt);
        FieldInput in = s.field(2);
        int choice = in.whole();
        // Emptiness is tested apart from the number, so Enter alone cannot pass for selection 0
        // and end the program.
        if (in.empty() || choice < 0 || choice > 3) {
            s.bell();
            s.cursor_up(1);
            continue;
        }
        s.cursor_up(1);
        s.line_at(30, std::string(kSelectionPrompt) + free_int(choice));
        return choice;
    }
}

// Record 1 gets the data drive in byte 2 and a blank in byte 3, record 6 the unit system as
// a 16-bit value in bytes 2-3; the other bytes of both records stay as they are.
void store_drive_and_units(Installation& st) {
    ConfigFile& file = st.file();
    ConfigRecord drive = file.record(record::kDrive);
    // Indexes count from 0, so byte 2 of the record is element 1.
    drive[1] = static_cast<std::uint8_t>(st.config.drive);
    drive[2] = ' ';
    ConfigRecord units = file.record(record::kUnits);
    ConfigRecord value = small_int_record(st.config.unit_system);
    units[1] = value[1];
    units[2] = value[2];
    // The data drive and the unit system are saved together.
    file.write_records({{record::kDrive, drive}, {record::kUnits, units}});
}

}  // namespace

ProgramName installation_program(Environment& env) {
    Installation st(env);
    for (;;) {
        // screen() is asked for anew on each pass, since use_terminal replaces the Screen object.
        show_menu(st.screen());
        switch (ask_selection(st.screen())) {
            case 0:
                store_drive_and_units(st);
                return programs::kNone;
            case 1:
                define_screen_sequences(st);
                break;
            case 2:
                define_drives(st);
                break;
            case 3:
                define_unit_system(st);
                break;
        }
    }
}

}  // namespace kaldex::install
