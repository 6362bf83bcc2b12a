#pragma once
// The program contract: each program's work is a function over its environment that returns
// the program to hand over to (programs::kNone for none). main() wires the real terminal and
// performs the hand-over; tests drive the same function with scripted keys.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "config.h"
#include "console.h"
#include "load_cases.h"
#include "printer.h"
#include "program_names.h"
#include "project_lock.h"

namespace kaldex {

struct Environment {
    Config config;    // result of the common start-up
    ConfigFile file;  // KALDEX.INF as read at start-up (records 7-9, 81-93, terminal table)
    Console& console;
    Printer& printer;
    std::filesystem::path program_folder = {};  // where the programs are (for chaining checks)
    int exit_status = 0;  // kExitDone; set by a work that ends otherwise (a singular frame)
};

using ProgramFunction = ProgramName (*)(Environment&);

// Exit statuses of the programs. A program whose work ends with nothing to hand over exits with
// env.exit_status (kExitDone unless its work set another).
inline constexpr int kExitDone = 0;
inline constexpr int kExitFault = 1;           // a DataError or WriteError, one-line message
inline constexpr int kExitCannotHandOver = 2;  // the next program could not be started
inline constexpr int kExitEndOfInput = 3;      // the keyboard input ended
inline constexpr int kExitSingularFrame = 4;   // SINGULAR MATRIX: the chain stops there
inline constexpr int kExitUsage = 64;          // a wrong value in the variables below
// Of a program started as a command (run_command):
inline constexpr int kExitRefused = 2;        // the command line names an output it may not write
inline constexpr int kExitInterrupted = 130;  // Ctrl-C, as a shell reports a SIGINT

// Environment variables read by run_program:
//   KALDEX_CALLER  set by a parent that starts a program as its child and takes control back
//                  when it ends: "MENU" when MENU runs the analysis chain, "kaldex" for the
//                  kaldex analyse and envelope commands. Inherited along the chain, it makes the
//                  hand-over to MENU (or an abandon, which returns to MENU) end the process with
//                  kExitDone instead of starting a second MENU. Set to "kaldex", the hand-over to
//                  EMENU (the end of KALDEXIN and KALDEXEN, run by kaldex envelope) ends it too;
//                  every other hand-over is made as usual.
//   KALDEX_CASES   the load cases to analyse in this run, by code, comma-separated (e.g.
//                  "DEAD,LIVE"): replaces the analysis case flags of KALDEX.INF in memory for
//                  this run only, never in the file. An unknown code ends the program with a
//                  one-line message and kExitUsage.
//   KALDEX_FROM    set by hand_over for the program it starts: the program reached by a hand-over
//                  (from MENU or along a chain) goes back to MENU when it finds the project in
//                  use; one started by hand ends with kExitFault.
//   KALDEX_LOCK_FD the project lock this process holds (project_lock.h).
inline constexpr const char* kCallerVariable = "KALDEX_CALLER";
inline constexpr const char* kFromVariable = "KALDEX_FROM";
inline constexpr const char* kCasesVariable = "KALDEX_CASES";

// What a program does with its project: the reports, the viewer, the exports and the drawings
// read it; MENU and EMENU lock it only while they write their records or a program they started
// runs; every other program writes.
enum class ProgramUse { reads, writes, between_programs };
ProgramUse program_use(std::string_view program);

// The start-up under the project lock that `use` needs: a program that writes takes the
// exclusive lock, finishes an unfinished save and sweeps the scratch files of programs no longer
// running; one that reads takes a shared lock (the exclusive one while it finishes an unfinished
// save it finds). Either then finishes the output sets a stopped writer left half moved in the
// default output places and sweeps the scratch there and in the project folder
// (output_files.h). Throws ProjectInUse naming the holder: the program never goes on then.
ProjectLock open_project(const Config& cfg, std::string_view program, ProjectUse use);

// For main(): start-up in the current directory, the real terminal, PRINTER.TXT; runs the
// function; hands over to the program it names. A DataError or WriteError ends the program
// with a one-line message and kExitFault; end of keyboard input with kExitEndOfInput. A program
// that finds the project in use says by whom in one line; with a terminal it waits for a key
// and goes back to MENU (when it was reached by a hand-over), otherwise it ends with kExitFault.
int run_program(const char* name, ProgramFunction fn, int argc, char** argv);

// The work of a program started as a command, with what its command line said bound in.
using CommandWork = std::function<ProgramName(Environment&)>;

// For the main() of a program started as a command (by the kaldex command, by EMENU's export
// screen or by hand: KALDEXDW, KALDEXXP, KALDEXMI, KALDEXXD and every new program such as the
// second order, modes and design programs). Its main() reads its own command line (CLI11),
// binds what it read into `work` and returns run_command(...). The differences from
// run_program, which serves the programs of the menus:
//   - The common start-up is made in `folder` (KALDEX.INF, PRINTER.TXT and the drive folders
//     there; Config::root is `folder`), not in the current directory. Without KALDEX.INF the
//     program says so in one line pointing at "kaldex init" and ends with kExitFault.
//   - The project lock is taken as program_use(name) says. A project in use is one line naming
//     the holder and kExitFault at once: no key is awaited, nothing is handed over.
//   - Ctrl-C ends the program with kExitInterrupted: typed at the terminal it interrupts the
//     program at any point (unless MENU started it and waits, whose terminal stays raw); as a
//     key read from a non-terminal input, or at the terminal under MENU, it ends the program at
//     that key. The user's abandon never hands over to MENU.
//   - A DataError or WriteError (a damaged input, a failed write) is one line "NAME: path: text"
//     and kExitFault; an output the writer refuses (OutputRefused: a target among the project's
//     own files) is one line and kExitRefused; the end of keyboard input kExitEndOfInput.
//   - The work normally returns programs::kNone and the program ends with env.exit_status; a
//     program it names is handed over to as run_program does.
// Every message goes through shown_line, so no text taken from a file or a command line reaches
// the terminal as control bytes; the cursor sequences go out only to a terminal.
int run_command(const char* name, const std::filesystem::path& folder, const CommandWork& work,
                char** argv);

// The analysis case flags named by a KALDEX_CASES value, index 0 for DEAD. Throws
// std::invalid_argument naming an unknown or missing case code.
std::array<bool, kCases> cases_to_analyse(std::string_view codes);

// Ends this process and starts the named program from the folder of the running executable
// (never a PATH search). Returns only when the program cannot be started, after printing why.
void hand_over(ProgramName program, const char* argv0);
// The folder of the running executable.
std::filesystem::path executable_folder(const char* argv0);

}  // namespace kaldex
