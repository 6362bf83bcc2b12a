#include "program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "errors.h"
#include "file_set.h"
#include "output_files.h"
#include "project_files.h"

namespace kaldex {

std::filesystem::path executable_folder(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0 ? argv0 : ".", ec).parent_path();
}

void hand_over(ProgramName name, const char* argv0) {
    const std::string program(name.view());
    std::filesystem::path target = executable_folder(argv0) / program;
    std::string path = target.string();
    char* args[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(path.c_str(), args);
    int err = errno;
    std::fprintf(stderr, "KALDEX: cannot start %s: %s (looked in %s)\n", program.c_str(),
                 err == ENOENT ? "the program is not installed" : std::strerror(err),
                 target.parent_path().c_str());
}

std::array<bool, kCases> cases_to_analyse(std::string_view codes) {
    std::array<bool, kCases> chosen{};
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = codes.find(',', start);
        const std::string_view code = codes.substr(start, comma - start);
        int found = 0;
        for (int c = 1; c <= kCases; ++c) {
            if (code == kCaseCodes[c]) found = c;
        }
        if (found == 0) {
            throw std::invalid_argument(
                std::string(kCasesVariable) + ": \"" + std::string(code) +
                "\" is not a load case (DEAD, LIVE, WIND, SISM, TEMP or EART)");
        }
        chosen[static_cast<std::size_t>(found - 1)] = true;
        if (comma == std::string_view::npos) return chosen;
        start = comma + 1;
    }
}

ProgramUse program_use(std::string_view program) {
    constexpr std::string_view kReaders[] = {"KALDEXRR", "KALDEXRV", "KALDEXGR", "KALDEX10",
                                             "KALDEXXP", "KALDEXDW", "KALDEXXD"};
    if (program == "MENU" || program == "EMENU") return ProgramUse::between_programs;
    for (std::string_view r : kReaders) {
        if (program == r) return ProgramUse::reads;
    }
    return ProgramUse::writes;
}

ProjectLock open_project(const Config& cfg, std::string_view program, ProjectUse use) {
    ProjectLock lock = ProjectLock::take(cfg.root, program, use);
    std::error_code ec;
    if (use == ProjectUse::reads && !lock.exclusive() &&
        std::filesystem::exists(commit_journal(cfg).path, ec)) {
        // An unfinished save left by a stopped program must be finished before anything is
        // read, and only under the exclusive lock.
        lock.release();
        lock = ProjectLock::take(cfg.root, program, ProjectUse::writes);
    }
    if (lock.exclusive()) finish_interrupted_commit(cfg);
    tidy_output_places(cfg);
    return lock;
}

namespace {

// MENU and EMENU finish what a stopped program left when no other program has the project, and
// then hold no lock while they wait for a choice.
void tidy_between_programs(const Config& cfg, std::string_view program) {
    ProjectLock lock = ProjectLock::try_exclusive(cfg.root, program);
    if (lock.held()) {
        finish_interrupted_commit(cfg);
        tidy_output_places(cfg);
    }
}

// The one line is said; with a terminal the user reads it before going back to MENU.
int project_in_use(const char* name, const ProjectInUse& e, const char* argv0) {
    restore_terminal();
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    if (::isatty(STDIN_FILENO) != 1) return kExitFault;
    try {
        real_console().read_key();
    } catch (const EndOfInput&) {
        return kExitFault;
    }
    restore_terminal();
    const char* from = std::getenv(kFromVariable);
    if (std::getenv(kCallerVariable) != nullptr || from == nullptr || *from == '\0') {
        return kExitFault;
    }
    std::fflush(nullptr);
    hand_over(programs::kMenu, argv0);
    return kExitCannotHandOver;
}

bool started_as_child() {
    const char* caller = std::getenv(kCallerVariable);
    return caller != nullptr && *caller != '\0';
}

// Started by the kaldex command, which takes control back when the program ends.
bool started_by_kaldex() {
    const char* caller = std::getenv(kCallerVariable);
    return caller != nullptr && std::string_view(caller) == "kaldex";
}

// KALDEX_CASES, when set, stands for the analysis case flags of this run.
void take_cases_of_this_run(ConfigFile& file) {
    const char* codes = std::getenv(kCasesVariable);
    if (codes == nullptr) return;
    const std::array<bool, kCases> chosen = cases_to_analyse(codes);
    for (int c = 1; c <= kCases; ++c) {
        file.set_for_this_run(record::kAnalysisCase1 + c - 1,
                              small_int_record(chosen[static_cast<std::size_t>(c - 1)] ? 1 : 0));
    }
}

}  // namespace

namespace {

// How the program was started: from a menu or along a chain in the current folder, or as a
// command in the folder it was given.
struct Start {
    bool command = false;
    std::filesystem::path folder = ".";
};

struct Interrupted {};

// The keyboard of a program started as a command: Ctrl-C ends it wherever it is read.
class CommandConsole : public Console {
  public:
    explicit CommandConsole(Console& keys) : keys_(keys) {}
    void write(std::string_view bytes) override { keys_.write(bytes); }
    int read_key() override {
        const int k = keys_.read_key();
        if (k == kKeyCtrlC) throw Interrupted{};
        return k;
    }
    void cursor_up(int n) override { keys_.cursor_up(n); }
    void move_to(int row, int column) override { keys_.move_to(row, column); }
    void cursor_visible(bool on) override { keys_.cursor_visible(on); }
    void pause_briefly() override { keys_.pause_briefly(); }
    void flush() override { keys_.flush(); }

  private:
    Console& keys_;
};

bool started_by_menu() {
    const char* caller = std::getenv(kCallerVariable);
    return caller != nullptr && std::string_view(caller) == "MENU";
}

void say(const char* name, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", name, shown_line(text).c_str());
}

int run(const char* name, const CommandWork& work, char** argv, const Start& start) {
    const char* argv0 = argv && argv[0] ? argv[0] : name;
    ProgramName next;
    int exit_status = kExitDone;
    // Held to the end, and across the hand-over: the next program inherits it.
    ProjectLock lock;
    if (start.command) {
        std::error_code ec;
        if (!std::filesystem::exists(config_file(start.folder).path, ec)) {
            say(name, start.folder.string() + " holds no KALDEX.INF; make it a project first: " +
                          "kaldex init " + start.folder.string());
            return kExitFault;
        }
        // MENU waits for its child on a raw terminal and would be interrupted with it.
        if (!started_by_menu()) let_interrupt_key_stop_program();
    }
    try {
        try {
            ConfigFile file = ConfigFile::load(start.folder);
            try {
                take_cases_of_this_run(file);
            } catch (const std::invalid_argument& e) {
                say(name, e.what());
                return kExitUsage;
            }
            Config cfg = startup(start.folder, file);
            const ProgramUse use = program_use(name);
            if (use == ProgramUse::between_programs) {
                tidy_between_programs(cfg, name);
            } else {
                try {
                    lock = open_project(
                        cfg, name,
                        use == ProgramUse::reads ? ProjectUse::reads : ProjectUse::writes);
                } catch (const ProjectInUse& e) {
                    if (!start.command) return project_in_use(name, e, argv0);
                    restore_terminal();
                    say(name, e.what());
                    return kExitFault;
                }
            }
            FilePrinter printer((start.folder / "PRINTER.TXT").string());
            CommandConsole command_console(real_console());
            Console& console =
                start.command ? static_cast<Console&>(command_console) : real_console();
            Environment env{cfg, file, console, printer, executable_folder(argv0)};
            try {
                next = work(env);
            } catch (const Abandoned&) {
                if (start.command) throw Interrupted{};
                next = programs::kMenu;
            }
            printer.flush();
            exit_status = env.exit_status;
        } catch (...) {
            real_console().write("\r\n");
            real_console().flush();
            throw;
        }
    } catch (const Interrupted&) {
        restore_terminal();
        say(name, "stopped by Ctrl-C");
        return kExitInterrupted;
    } catch (const EndOfInput&) {
        restore_terminal();
        say(name, "keyboard input ended; the program stopped");
        return kExitEndOfInput;
    } catch (const OutputRefused& e) {
        restore_terminal();
        say(name, e.what());
        return kExitRefused;
    } catch (const std::filesystem::filesystem_error& e) {
        // The library's own text ("filesystem error: status: ...") in the suite's words.
        restore_terminal();
        say(name, system_fault(e.path1().lexically_normal().string(), e));
        return kExitFault;
    } catch (const std::bad_alloc&) {
        restore_terminal();
        say(name, "not enough memory");
        return kExitFault;
    } catch (const std::exception& e) {
        restore_terminal();
        // No text a message took from a file reaches the terminal as control bytes.
        say(name, e.what());
        return kExitFault;
    }
    // Flush what the screen still holds before the terminal is given back.
    real_console().cursor_visible(true);
    real_console().flush();
    restore_terminal();
    if (next.none()) return exit_status;
    // A parent waits for this process: going back to MENU means ending.
    if (next == programs::kMenu && started_as_child()) return kExitDone;
    // The envelope programs go back to their menu, which a command does not want either.
    if (next == programs::kEnvelopeMenu && started_by_kaldex()) return exit_status;
    std::fflush(nullptr);
    ::setenv(kFromVariable, name, 1);
    hand_over(next, argv0);
    return kExitCannotHandOver;
}

}  // namespace

int run_program(const char* name, ProgramFunction fn, int /*argc*/, char** argv) {
    return run(name, fn, argv, Start{});
}

int run_command(const char* name, const std::filesystem::path& folder, const CommandWork& work,
                char** argv) {
    return run(name, work, argv, Start{true, folder});
}

}  // namespace kaldex
