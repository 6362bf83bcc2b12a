#pragma once
// The program contract: each program's work is a function over its environment that returns
// the program to hand over to (programs::kNone for none). main() wires the real terminal and
// performs the hand-over; tests drive the same function with scripted keys.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "config.h"
#include "console.h"
#include "load_cases.h"
#include "printer.h"
#include "program_names.h"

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

// Environment variables read by run_program:
//   KALDEX_CALLER  set by a parent that starts a program as its child and takes control back
//                  when it ends: "MENU" when MENU runs the analysis chain, "kaldex" for the
//                  kaldex analyse command. Inherited along the chain, it makes the hand-over to
//                  MENU (or an abandon, which returns to MENU) end the process with kExitDone
//                  instead of starting a second MENU; every other hand-over is made as usual.
//   KALDEX_CASES   the load cases to analyse in this run, by code, comma-separated (e.g.
//                  "DEAD,LIVE"): replaces the analysis case flags of KALDEX.INF in memory for
//                  this run only, never in the file. An unknown code ends the program with a
//                  one-line message and kExitUsage.
inline constexpr const char* kCallerVariable = "KALDEX_CALLER";
inline constexpr const char* kCasesVariable = "KALDEX_CASES";

// For main(): start-up in the current directory, the real terminal, PRINTER.TXT; runs the
// function; hands over to the program it names. A DataError or WriteError ends the program
// with a one-line message and kExitFault; end of keyboard input with kExitEndOfInput.
int run_program(const char* name, ProgramFunction fn, int argc, char** argv);

// The analysis case flags named by a KALDEX_CASES value, index 0 for DEAD. Throws
// std::invalid_argument naming an unknown or missing case code.
std::array<bool, kCases> cases_to_analyse(std::string_view codes);

// Ends this process and starts the named program from the folder of the running executable
// (never a PATH search). Returns only when the program cannot be started, after printing why.
void hand_over(ProgramName program, const char* argv0);
// The folder of the running executable.
std::filesystem::path executable_folder(const char* argv0);

}  // namespace kaldex
