#pragma once
// The program contract: each program's work is a function over its environment that returns
// the program to hand over to (programs::kNone for none). main() wires the real terminal and
// performs the hand-over; tests drive the same function with scripted keys.
#include <filesystem>
#include <string>

#include "config.h"
#include "console.h"
#include "printer.h"
#include "program_names.h"

namespace kaldex {

struct Environment {
    Config config;    // result of the common start-up
    ConfigFile file;  // KALDEX.INF as read at start-up (records 7-9, 81-93, terminal table)
    Console& console;
    Printer& printer;
    std::filesystem::path program_folder = {};  // where the programs are (for chaining checks)
};

using ProgramFunction = ProgramName (*)(Environment&);

// For main(): start-up in the current directory, the real terminal, PRINTER.TXT; runs the
// function; hands over to the program it names. A DataError or WriteError ends the program
// with a one-line message and exit code 1; end of keyboard input with exit code 3.
int run_program(const char* name, ProgramFunction fn, int argc, char** argv);

// Ends this process and starts the named program from the folder of the running executable
// (never a PATH search). Returns only when the program cannot be started, after printing why.
void hand_over(ProgramName program, const char* argv0);
// The folder of the running executable.
std::filesystem::path executable_folder(const char* argv0);

}  // namespace kaldex
