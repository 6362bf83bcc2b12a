#include "console.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "errors.h"

namespace kaldex {

namespace {

// The terminal settings to put back. Process-wide on purpose: a signal handler receives no
// argument, so the settings it restores must be reachable without one; nothing else is.
struct TerminalState {
    bool raw = false;
    bool interrupt_key_stops = false;  // Ctrl-C is the terminal's interrupt, not a key
    termios saved{};
};
TerminalState& terminal_state() {
    static TerminalState s;
    return s;
}

void write_fd(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

// Puts the terminal back, then lets the signal do what it does by default (SA_RESETHAND and
// SA_NODEFER make the raise below take the default action at once), so the exit status still
// tells which signal ended the program.
void on_fatal_signal(int sig) {
    restore_terminal();
    ::raise(sig);
}

// Every signal whose default action ends the process. One the program was started with ignored
// (SIGHUP under nohup, SIGPIPE from some shells) stays ignored, and one a tool has already taken
// (a sanitizer's SIGSEGV) stays with it.
void restore_terminal_on_fatal_signals() {
    static constexpr int kEnding[] = {
        SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
        SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
        SIGXCPU,   SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
        SIGSTKFLT,
#endif
#ifdef SIGPWR
        SIGPWR,
#endif
    };
    // One call a signal, not a look and then a change: the handler goes in, and the rare action
    // it replaced (ignored, or a tool's) is put back. Every signal is held back meanwhile, so none
    // arrives while an ignored one is briefly taken (one pending when it is ignored again is
    // dropped, as if it had arrived while ignored).
    struct sigaction act {};
    act.sa_handler = on_fatal_signal;
    act.sa_flags = SA_RESETHAND | SA_NODEFER;
    ::sigemptyset(&act.sa_mask);
    sigset_t all, before;
    ::sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &before);
    auto take = [&act](int sig) {
        struct sigaction was {};
        if (::sigaction(sig, &act, &was) == 0 && was.sa_handler != SIG_DFL)
            ::sigaction(sig, &was, nullptr);
    };
    for (int sig : kEnding) take(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) take(sig);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

class RealConsole : public Console {
  public:
    RealConsole() {
        in_tty_ = ::isatty(0);
        out_tty_ = ::isatty(1);
        restore_terminal_on_fatal_signals();
        std::atexit(restore_terminal);
        if (in_tty_) {
            TerminalState& st = terminal_state();
            if (::tcgetattr(0, &st.saved) == 0) {
                termios raw = st.saved;
                raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
                if (!st.interrupt_key_stops) raw.c_lflag &= ~static_cast<tcflag_t>(ISIG);
                raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IXON | ISTRIP);
                raw.c_cc[VMIN] = 1;
                raw.c_cc[VTIME] = 0;
                // TCSANOW keeps keys typed ahead while one program hands over to the next.
                if (::tcsetattr(0, TCSANOW, &raw) == 0) st.raw = true;
            }
        }
    }
    ~RealConsole() override { flush(); }

    void write(std::string_view bytes) override {
        out_.append(bytes);
        if (out_.size() > 8192) flush();
    }

    int read_key() override {
        flush();
        int c = next_byte();
        if (in_tty_) {
            if (c == 127) return kKeyBackSpace;
            if (c == 27 && ready(30)) {
                int n = next_byte();
                if (n == '[' || n == 'O') {
                    // Consume the rest of the escape sequence: parameters, then a final byte.
                    for (int i = 0; i < 16 && ready(30); ++i) {
                        int f = next_byte();
                        if (f >= 0x40 && f <= 0x7E) break;
                    }
                    return kKeySpecial;
                }
                pushed_ = n;
                return 27;
            }
            return c;
        }
        // A line end of a key file is Enter: "\n", "\r" or the pair "\r\n" (no look-ahead, so
        // nothing is held back from the program that takes over after a hand-over).
        bool after_cr = last_was_cr_;
        last_was_cr_ = c == '\r';
        if (c == '\n' && after_cr) return read_key();
        if (c == 127) return kKeyBackSpace;
        if (c == '\n' || c == '\r') return 13;
        return c;
    }

    void cursor_up(int n) override {
        if (n > 0) write("\x1b[" + std::to_string(n) + "A");
        write("\r");
    }
    void move_to(int row, int column) override {
        write("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
    }
    // Only a terminal has a cursor: a log or a pipe gets the program's text alone.
    void cursor_visible(bool on) override {
        if (out_tty_) write(on ? "\x1b[?25h" : "\x1b[?25l");
    }
    void pause_briefly() override {
        flush();
        if (out_tty_) ::usleep(400000);
    }

    void flush() override {
        if (!out_.empty()) write_fd(1, out_.data(), out_.size());
        out_.clear();
    }

  private:
    bool ready(int ms) {
        if (pushed_ >= 0 || pos_ < len_) return true;
        pollfd p{0, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    int next_byte_or_eof() {
        if (pushed_ >= 0) {
            int c = pushed_;
            pushed_ = -1;
            return c;
        }
        if (pos_ >= len_) {
            ssize_t n;
            // One byte at a time: keys not yet read stay in the input for the program that
            // takes over after a hand-over.
            do {
                n = ::read(0, buf_, 1);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return -1;
            len_ = static_cast<std::size_t>(n);
            pos_ = 0;
        }
        return static_cast<unsigned char>(buf_[pos_++]);
    }
    int next_byte() {
        int c = next_byte_or_eof();
        if (c < 0) throw EndOfInput();
        return c;
    }

    bool in_tty_ = false, out_tty_ = false;
    std::string out_;
    char buf_[256];
    std::size_t pos_ = 0, len_ = 0;
    int pushed_ = -1;
    bool last_was_cr_ = false;
};

}  // namespace

Console& real_console() {
    static RealConsole c;
    return c;
}

void let_interrupt_key_stop_program() {
    TerminalState& st = terminal_state();
    st.interrupt_key_stops = true;
    if (!st.raw) return;
    termios now{};
    if (::tcgetattr(0, &now) != 0) return;
    now.c_lflag |= ISIG;
    ::tcsetattr(0, TCSANOW, &now);
}

void restore_terminal() {
    TerminalState& st = terminal_state();
    if (st.raw) {
        ::tcsetattr(0, TCSADRAIN, &st.saved);
        st.raw = false;
    }
    if (::isatty(1)) write_fd(1, "\x1b[?25h", 6);
}

}  // namespace kaldex
