#pragma once
// The terminal underneath every screen: raw single keys and raw output, plus the cursor moves
// that the stored screen sequences do not cover.
#include <string_view>

namespace kaldex {

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyBackSpace = 8;
inline constexpr int kKeyCtrlC = 3;
// A special key (arrow, function key): its whole escape sequence arrives as this one key,
// which the programs ignore.
inline constexpr int kKeySpecial = 256;

class Console {
  public:
    virtual ~Console() = default;
    // Bytes exactly as given (text and stored screen sequences).
    virtual void write(std::string_view bytes) = 0;
    // One key without echo: 0..255 or kKeySpecial. Throws EndOfInput when no key can come.
    virtual int read_key() = 0;
    // Cursor n lines up, to column 1.
    virtual void cursor_up(int n) = 0;
    // Cursor to row, column (both from 1).
    virtual void move_to(int row, int column) = 0;
    // The real terminal sends these only when standard output is a terminal.
    virtual void cursor_visible(bool on) = 0;
    // A short wait that the user sees (the "pause" of some screens).
    virtual void pause_briefly() = 0;
    // Sends what is buffered to the terminal.
    virtual void flush() {}
};

// The real terminal on standard input/output: raw keys (no echo, Enter = 13, Ctrl-C = 3,
// DEL = 8), restored on every exit including signals. Standard input that is not a terminal
// gives its bytes as keys, a line feed counting as Enter.
Console& real_console();
// For a program started as a command: Ctrl-C on the terminal interrupts the program (it ends by
// the signal, the terminal put back) instead of arriving as kKeyCtrlC. Call before or after the
// first real_console().
void let_interrupt_key_stop_program();
// Puts the terminal back as it was (safe to call any number of times).
void restore_terminal();

}  // namespace kaldex
