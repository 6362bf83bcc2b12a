/*
 * Forks a program onto a new pseudo-terminal and feeds what it writes into a virtual screen that
 * the waiting calls search. Output is read only inside pump, which typing and the waits call, so
 * the screen and transcript stand still between those calls. Once running has collected the exit
 * status, exited_ keeps later calls from waiting for or signalling a pid that is gone.
 */
#include "pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace kaldex::test {

PtySession::PtySession(const std::filesystem::path& program, const std::filesystem::path& folder,
                       const Config& cfg)
    : screen_(cfg) {
    winsize ws{};
    ws.ws_row = 24;
    ws.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
        // The folder is entered before the exec, so a relative program path would be looked up
        // from there.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::setenv("TERM", "xterm", 1);
        std::string path = program.string();
        std::string name = program.filename().string();
        char* args[] = {name.data(), nullptr};
        ::execv(path.c_str(), args);
        ::_exit(127);
    }
}

PtySession::~PtySession() {
    if (!exited_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
    if (master_ >= 0) ::close(master_);
}

void PtySession::type(const std::string& keys) {
    // A little at a time, as a person types, so that each program sees its own keys.
    for (char c : keys) {
        if (::write(master_, &c, 1) != 1) return;
        pump(2);
    }
}

// Waits up to timeout_ms for the first output only; after a read the timeout drops to 0, so the
// loop takes what is ready and returns.
void PtySession::pump(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, timeout_ms) > 0) {
        char buf[4096];
        ssize_t n = ::read(master_, buf, sizeof buf);
        // On Linux a read from the master fails once the program's side is closed, so this also
        // ends the loop after an exit.
        if (n <= 0) break;
        screen_.write(std::string_view(buf, static_cast<std::size_t>(n)));
        timeout_ms = 0;
    }
}

bool PtySession::wait_for(const std::string& text, int timeout_ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end) {
        if (screen_.shows(text)) return true;
        pump(20);
        // A program that has ended may leave unread output in the terminal, so it is read once
        // more before the answer is final.
        if (!running() && !screen_.shows(text)) {
            pump(50);
            return screen_.shows(text);
        }
    }
    return screen_.shows(text);
}

bool PtySession::wait_for_output(const std::string& text, int timeout_ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (output().find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
        pump(20);
    }
    return output().find(text) != std::string::npos;
}

bool PtySession::wait_for_erase(int erases, int timeout_ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (screen_.erases() <= erases && std::chrono::steady_clock::now() < end) pump(20);
    return screen_.erases() > erases;
}

bool PtySession::running() {
    if (exited_) return false;
    pid_t r = ::waitpid(pid_, &status_, WNOHANG);
    if (r == pid_) exited_ = true;
    return !exited_;
}

void PtySession::send_signal(int sig) {
    if (!exited_ && pid_ > 0) ::kill(pid_, sig);
}

termios PtySession::modes() const {
    termios t{};
    if (::tcgetattr(master_, &t) != 0) throw std::runtime_error("cannot read the terminal modes");
    return t;
}

int PtySession::wait_exit(int timeout_ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (running() && std::chrono::steady_clock::now() < end) pump(20);
    pump(20);
    if (!exited_) return -1;
    // A death by signal is reported as in a shell: SIGKILL, 9, gives 137.
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

}  // namespace kaldex::test
