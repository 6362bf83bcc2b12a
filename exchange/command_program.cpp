/*
 * Runs one piece of work between project start-up and terminal clean-up and turns its outcome into
 * an exit code. Configuration, start-up and project opening come first, because the environment
 * passed to the work is built from them. The result is 0 when no program follows, 3 when keyboard
 * input ends and 1 for other standard exceptions.
 */
#include "command_program.h"

#include <cstdio>

#include "common/errors.h"
#include "common/file_set.h"

namespace kaldex {

int run_in_project(const char* name, const std::filesystem::path& folder,
                   const std::function<ProgramName(Environment&)>& work, const char* argv0) {
    if (!std::filesystem::exists(folder / "KALDEX.INF")) {
        std::fprintf(stderr,
                     "%s: %s holds no KALDEX.INF; make it a project first: kaldex init %s\n", name,
                     folder.c_str(), folder.c_str());
        return 1;
    }
    try {
        ConfigFile file = ConfigFile::load(folder);
        Config cfg = startup(folder, file);
        // Held in a named variable so that it lasts through the work and the hand-over, until the
        // try block is left.
        const ProjectLock lock = open_project(
            cfg, name,
            program_use(name) == ProgramUse::reads ? ProjectUse::reads : ProjectUse::writes);
        FilePrinter printer((folder / "PRINTER.TXT").string());
        Environment env{cfg, file, real_console(), printer, executable_folder(argv0)};
        ProgramName next = work(env);
        real_console().flush();
        restore_terminal();
        // The console is flushed and the terminal restored before the next program takes over; 2
        // is returned only if hand_over comes back.
        if (!next.none()) hand_over(next, argv0);
        return next.none() ? 0 : 2;
    } catch (const EndOfInput&) {
        real_console().write("\n");
        real_console().flush();
        restore_terminal();
        std::fprintf(stderr, "%s: keyboard input ended; nothing was written\n", name);
        return 3;
    } catch (const std::exception& e) {
        real_console().flush();
        restore_terminal();
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
}

}  // namespace kaldex
