/*
 * Stands before the installation program and lets it start only with a configuration that is sound
 * or has just been repaired. The repair loads the file with replacements in memory, lists each
 * damaged record on the screen and writes to disk only after a "Y". The entry point turns the
 * outcome, or an exception, into an exit code or a normal run.
 */
#include "install/config_repair.h"

#include <cstdio>

#include "common/config.h"
#include "common/errors.h"
#include "common/program.h"
#include "common/project_files.h"
#include "common/screen.h"
#include "install/installation_program.h"

namespace kaldex::install {

RepairOutcome repair_configuration(Console& console, const std::filesystem::path& root) {
    std::error_code ec;
    // With an error code passed, exists() does not throw: a path that cannot be examined counts as
    // missing and also returns sound.
    if (!std::filesystem::exists(config_file(root).path, ec)) return RepairOutcome::sound;
    ConfigRepair repair = ConfigFile::load_repairing(root);
    if (repair.damaged.empty()) return RepairOutcome::sound;
    // The delivered screen sequences stand in for damaged ones from the first screen on.
    const Config cfg = startup(root, repair.file);
    Screen s(console, cfg, kInstallStyle);
    title_banner(s, {.title_column = 22,
                     .title = "*** PROGRAMA INSTALACION 'KALDEX' ***",
                     .banner_column = 22});
    s.newline(2);
    s.line_at(5, "*** KALDEX.INF IS DAMAGED ***");
    s.newline();
    for (const DamagedRecord& d : repair.damaged) {
        s.line_at(5, "Record " + std::to_string(d.record) + ": " + d.fault);
    }
    s.newline();
    s.line_at(5, "These records take the values delivered with the suite (data on drive B,");
    s.line_at(5, "metric units, ANSI screen sequences); the other records are kept.");
    s.newline();
    s.at(5, "Save the repaired KALDEX.INF (Y/N) : ");
    // Returning here comes before save_whole, so the file on disk keeps its damaged records.
    if (s.yes_no() != 'Y') return RepairOutcome::declined;
    repair.file.save_whole();
    return RepairOutcome::repaired;
}

int installation_main(int argc, char** argv) {
    RepairOutcome outcome = RepairOutcome::sound;
    try {
        outcome = repair_configuration(real_console(), ".");
    } catch (const EndOfInput&) {
        // The terminal is restored before the message is printed, here and on the other failure
        // paths.
        restore_terminal();
        std::fprintf(stderr, "KALDEXIS: keyboard input ended; the program stopped\n");
        return kExitEndOfInput;
    } catch (const std::exception& e) {
        restore_terminal();
        std::fprintf(stderr, "KALDEXIS: %s\n", e.what());
        return kExitFault;
    }
    if (outcome == RepairOutcome::declined) {
        real_console().write("\r\n");
        restore_terminal();
        std::fprintf(stderr, "KALDEXIS: KALDEX.INF is damaged and was left as it was\n");
        return kExitFault;
    }
    // Reached for both sound and repaired.
    return run_program("KALDEXIS", installation_program, argc, argv);
}

}  // namespace kaldex::install
