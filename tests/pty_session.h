#pragma once
// Runs a real program of the suite under a pseudo-terminal, types keys into it and keeps an
// 80x24 picture of what it shows. Chained programs replace the process, so one session follows
// the whole road from MENU through every hand-over.
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "testkit/virtual_terminal.h"

namespace kaldex::test {

class PtySession {
  public:
    PtySession(const std::filesystem::path& program, const std::filesystem::path& folder,
               const Config& cfg);
    ~PtySession();

    void type(const std::string& keys);
    // Reads output until the screen shows the text (true) or the time runs out (false).
    bool wait_for(const std::string& text, int timeout_ms = 10000);
    // Reads output until the text has been written at all (it may be gone from the screen again,
    // e.g. when the next program of a chain cleared it at once).
    bool wait_for_output(const std::string& text, int timeout_ms = 10000);
    // Reads output until the screen has been erased more than `erases` times in all.
    bool wait_for_erase(int erases, int timeout_ms = 10000);
    // Waits for the process to end; returns its exit code (or -1 on time-out).
    int wait_exit(int timeout_ms = 10000);
    bool running();
    // Sends the signal to the running program.
    void send_signal(int sig);
    // The terminal's modes as the program left them (also after it ended).
    termios modes() const;
    const VirtualTerminal& screen() const { return screen_; }
    // Everything the programs wrote, as bytes.
    const std::string& output() const { return screen_.transcript(); }

  private:
    void pump(int timeout_ms);
    VirtualTerminal screen_;
    int master_ = -1;
    pid_t pid_ = -1;
    int status_ = -1;
    bool exited_ = false;
};

}  // namespace kaldex::test
