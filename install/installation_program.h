#pragma once
// KALDEXIS, the installation: screen control sequences, the drives of the programs and of the
// data, and the unit system, all kept in KALDEX.INF.
#include <optional>
#include <string>

#include "common/config.h"
#include "common/program.h"
#include "common/screen.h"

namespace kaldex::install {

// The installation's field editor: no abandon key, fields end before column 80.
inline constexpr EditorStyle kInstallStyle{.last_column = 79};

// What the installation carries from screen to screen.
class Installation {
  public:
    explicit Installation(Environment& env);

    Environment& env;
    // Drive, unit system and the screen sequences in use; records 1 and 6 get the drive and
    // the unit system only when the installation ends by its menu.
    Config config;
    // Asked for beside the data drive so that the two differ; it is not stored.
    char programs_drive = 'A';
    // The terminal chosen from the list in this run (0: none).
    int selected_terminal = 0;

    Screen& screen() { return *screen_; }
    ConfigFile& file() { return env.file; }
    // Drives the terminal with the sequences of the given entry from now on.
    void use_terminal(const TerminalEntry& entry);

  private:
    std::optional<Screen> screen_;
};

// The program: the main menu until selection 0, which stores the drive and the unit system.
// Hands over to no other program.
ProgramName installation_program(Environment& env);

}  // namespace kaldex::install
