// The real terminal layer under a pseudo-terminal: raw keys, special keys, Ctrl-C, chaining.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "pty_session.h"

namespace kaldex::test {
namespace {

std::filesystem::path bin() {
    return std::getenv("KALDEX_BIN");
}

TEST(RealConsole, RawKeysDeleteAsBackSpaceAndSpecialKeysIgnored) {
    ProjectFolder folder;
    PtySession s(bin() / "console_probe", folder.root(), folder.config());
    ASSERT_TRUE(s.wait_for("PROBE READY"));
    s.type("12\x7f");  // DEL erases the 2
    s.type("\x1b[A");  // an arrow key does nothing
    s.type("3\r");
    ASSERT_TRUE(s.wait_for("VALUE 13")) << s.screen().screen();
    s.type("\x03");  // Ctrl-C arrives as a key, not as a signal
    ASSERT_TRUE(s.wait_for("KEY 3")) << s.screen().screen();
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_FALSE(s.screen().shows("12"));
}

TEST(RealConsole, HandsOverToAProgramBesideItselfAndReportsAMissingOne) {
    ProjectFolder folder;
    folder.write("NEXT", "console_probe\n");
    PtySession s(bin() / "console_probe", folder.root(), folder.config());
    ASSERT_TRUE(s.wait_for("PROBE READY"));
    s.type("1\rx");
    // The chained run may clear the screen before this side reads it: look at the output.
    ASSERT_TRUE(s.wait_for_output("KEY 120"));
    folder.write("NEXT", "NOSUCHPROG\n");
    // The chained run starts afresh, erases the screen and asks again.
    ASSERT_TRUE(s.wait_for_erase(1));
    ASSERT_TRUE(s.wait_for("PROBE READY"));
    s.type("2\ry");
    EXPECT_NE(s.wait_exit(), 0);
    EXPECT_NE(s.output().find("cannot start NOSUCHPROG: the program is not installed"),
              std::string::npos)
        << s.screen().screen();
}

TEST(RealConsole, DamagedConfigurationStopsWithOneLine) {
    ProjectFolder folder;
    folder.write("KALDEX.INF", "short");
    PtySession s(bin() / "console_probe", folder.root(), Config{});
    ASSERT_TRUE(s.wait_for("KALDEX.INF: file too short"));
    EXPECT_EQ(s.wait_exit(), 1);
}

TEST(RealConsole, EndOfInputStopsTheProgramWithAMessage) {
    ProjectFolder folder;
    std::string cmd = "cd '" + folder.root().string() + "' && printf '5\\n' | '" +
                      (bin() / "console_probe").string() + "' > out.txt 2> err.txt";
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 3);
    EXPECT_NE(folder.read("out.txt").find("VALUE 5"), std::string::npos);
    EXPECT_NE(folder.read("err.txt").find("keyboard input ended"), std::string::npos);
}

// A configuration the user may not read says so; it is not "file not found". (Root reads every
// file, so as root the program runs as nobody, for whom the project folder is closed.)
TEST(RealConsole, AnUnreadableConfigurationSaysPermissionDenied) {
    ProjectFolder folder;
    const bool root = ::geteuid() == 0;
    std::filesystem::permissions(
        root ? folder.root() : folder.root() / "KALDEX.INF",
        root ? std::filesystem::perms::owner_all : std::filesystem::perms::none);
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    const std::string program = (bin() / "console_probe").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(err[1], 2);
        const int none = ::open("/dev/null", O_RDONLY);
        ::dup2(none, 0);
        if (::chdir(folder.root().c_str()) != 0) ::_exit(126);
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
        ::execl(program.c_str(), "console_probe", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(err[1]);
    std::string message;
    char buf[256];
    for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;) message.append(buf, std::size_t(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::filesystem::permissions(
        folder.root() / "KALDEX.INF",
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(message, "CONSOLE_PROBE: KALDEX.INF: permission denied\n");
}

bool echo_and_line_mode(const termios& t) {
    return (t.c_lflag & ECHO) && (t.c_lflag & ICANON);
}

// A program ended by any signal whose default action ends it (a full disk quota, a closed pipe,
// a timer, a user's kill) leaves the terminal as it found it, and still dies by that signal.
TEST(RealConsole, EverySignalThatEndsTheProgramRestoresTheTerminal) {
    for (int sig : {SIGXFSZ, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGHUP, SIGINT,
                    SIGQUIT, SIGTERM, SIGABRT, SIGXCPU, SIGRTMIN}) {
        SCOPED_TRACE(std::string("signal ") + std::to_string(sig));
        ProjectFolder folder;
        PtySession s(bin() / "console_probe", folder.root(), folder.config());
        ASSERT_TRUE(s.wait_for("PROBE READY"));
        ASSERT_FALSE(echo_and_line_mode(s.modes()));  // the program's raw keys
        s.send_signal(sig);
        EXPECT_EQ(s.wait_exit(), 128 + sig);
        EXPECT_TRUE(echo_and_line_mode(s.modes()));
    }
}

// A signal the program was started with ignored (SIGHUP under nohup, here SIGUSR1) stays
// ignored: the program goes on, and the next signal ends it as before.
TEST(RealConsole, ASignalIgnoredAtTheStartStaysIgnored) {
    struct sigaction ignore {
    }, was{};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGUSR1, &ignore, &was);
    ProjectFolder folder;
    PtySession s(bin() / "console_probe", folder.root(), folder.config());
    ::sigaction(SIGUSR1, &was, nullptr);
    ASSERT_TRUE(s.wait_for("PROBE READY"));
    s.send_signal(SIGUSR1);
    EXPECT_EQ(s.wait_exit(300), -1) << "ended by an ignored signal";
    s.send_signal(SIGTERM);
    EXPECT_EQ(s.wait_exit(), 128 + SIGTERM);
    EXPECT_TRUE(echo_and_line_mode(s.modes()));
}

}  // namespace
}  // namespace kaldex::test
