// The real terminal layer under a pseudo-terminal: raw keys, special keys, Ctrl-C, chaining.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kaldex::test
