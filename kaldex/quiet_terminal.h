#pragma once
// Points standard input and output at /dev/null while it lives, so that a program started as a
// child inherits them: its screens are progress for someone watching a terminal, which a
// command running it for a script (or many of them side by side) does not want. Standard error,
// where a program's one-line messages go, stays.
namespace kaldex::cli {

class QuietTerminal {
  public:
    QuietTerminal();
    ~QuietTerminal();
    QuietTerminal(const QuietTerminal&) = delete;
    QuietTerminal& operator=(const QuietTerminal&) = delete;

  private:
    int saved_[2] = {-1, -1};
};

}  // namespace kaldex::cli
