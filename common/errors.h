#pragma once
// Faults that end a program with a one-line message and a non-zero exit.
#include <stdexcept>
#include <string>

namespace kaldex {

// A stored file is missing, truncated or malformed. The message names the file and the fault.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file could not be written (disk full, no permission). Never reported as success.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The keyboard ran out of keys (standard input closed).
struct EndOfInput : std::runtime_error {
    EndOfInput() : std::runtime_error("end of keyboard input") {}
};

// The user pressed the abandon key in a program that has one; the program hands over to MENU.
struct Abandoned {};

}  // namespace kaldex
