// Programs started as commands (run_command): the same one-line messages, statuses and
// terminal manners whichever program it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/load_cases.h"
#include "common/program.h"
#include "common/project_files.h"
#include "common/project_lock.h"
#include "testkit/test_data.h"
#include "testkit/virtual_terminal.h"

namespace kaldex {
namespace {

using test::ProjectFolder;

// The status is -1 when the shell that ran the command did not exit normally.
struct CommandRun {
    int status;
    std::string said;    // standard output
    std::string errors;  // standard error
};

// PROGRAM ARGUMENTS in the project folder, KEYS on its standard input (not a terminal), its
// output into files.
CommandRun run_command_in(ProjectFolder& p, const std::string& program,
                          const std::string& arguments, const std::string& keys = "") {
    // The command changes folder before it starts the program, so KALDEX_BIN should be absolute; a
    // relative path would be looked up inside the project folder.
    const char* bin = std::getenv("KALDEX_BIN");
    // Written even when there are no keys, so that the program meets the end of its input and
    // never waits on the input of the test run.
    p.write("keys.txt", keys);
    const std::string root = p.root().string();
    // The arguments go to the shell as they are, so a test quotes its own paths.
    const std::string cmd = "cd '" + root + "' && '" + std::string(bin ? bin : ".") + "/" +
                            program + "' " + arguments + " <keys.txt >out.txt 2>err.txt";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, p.read("out.txt"), p.read("err.txt")};
}

// The "Y" after the Ctrl-C would be the next answer if the program read on. GEOMETRY.DAT still
// holding "OLD" shows that the import wrote nothing over it.
TEST(CommandStart, CtrlCAtAQuestionEndsTheProgramWithItsStatus) {
    ProjectFolder p;
    p.write("B/GEOMETRY.DAT", "OLD");
    const std::string model = std::string(KALDEX_SOURCE_DIR) + "/exchange/testdata/portal.json";
    const CommandRun r = run_command_in(p, "KALDEXMI", "'" + model + "' .",
                                        "\x03"
                                        "Y");
    EXPECT_EQ(r.status, kExitInterrupted);
    EXPECT_EQ(r.errors, "KALDEXMI: stopped by Ctrl-C\n");
    EXPECT_EQ(p.read("B/GEOMETRY.DAT"), "OLD");
}

TEST(CommandStart, AProjectInUseIsOneLineAndAFault) {
    ProjectFolder p;
    test::copy_portal(p, test::PortalCopy::whole_project);
    // The test itself plays the other program. O_CLOEXEC keeps the started command from inheriting
    // the descriptor, and with it the lock.
    const int fd = ::open((p.root() / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // LOCK_NB makes a lock that can't be had fail the test instead of hanging it.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    // The expected message takes its program name and process number from this text, not from the
    // process that really holds the lock.
    const std::string holder = "KALDEX07 1234\n";
    ASSERT_EQ(::write(fd, holder.data(), holder.size()), static_cast<ssize_t>(holder.size()));
    // A key waiting on the input is not read: the program ends at once.
    const CommandRun r = run_command_in(p, "KALDEXXD", ".", "x");
    ::close(fd);
    // The descriptor was closed only after the run, because closing it releases the lock. The
    // missing export folder shows that the program stopped before writing.
    EXPECT_EQ(r.status, kExitFault);
    EXPECT_EQ(r.errors, "KALDEXXD: KALDEX.LCK: the project is in use by KALDEX07 (process 1234)\n");
    EXPECT_FALSE(p.exists("export"));
}

// Every cursor or colour sequence starts with the escape byte 0x1b, so its absence from both files
// rules them all out.
TEST(CommandStart, OutputThatIsNoTerminalGetsNoCursorSequence) {
    ProjectFolder p;
    test::copy_portal(p, test::PortalCopy::whole_project);
    const CommandRun r = run_command_in(p, "KALDEXXD", ".");
    EXPECT_EQ(r.status, kExitDone) << r.errors;
    EXPECT_EQ(r.said.find('\x1b'), std::string::npos) << r.said;
    EXPECT_EQ(r.errors.find('\x1b'), std::string::npos) << r.errors;
}

TEST(CommandStart, AFolderWithoutConfigurationPointsAtKaldexInit) {
    ProjectFolder p;
    // Removed from the project root, while the command is given the subfolder B; the message must
    // name the folder that was asked for.
    std::filesystem::remove(p.root() / "KALDEX.INF");
    const CommandRun r = run_command_in(p, "KALDEXXD", "'" + p.root().string() + "/B'");
    EXPECT_EQ(r.status, kExitFault);
    EXPECT_EQ(r.errors, "KALDEXXD: " + p.root().string() +
                            "/B holds no KALDEX.INF; make it a project first: kaldex init " +
                            p.root().string() + "/B\n");
}

TEST(CommandOutputs, AnOutputOverAProjectFileIsAUsageFaultAndWritesNothing) {
    ProjectFolder p;
    test::copy_portal(p, test::PortalCopy::whole_project);
    // Kept to compare afterwards, since a refusal that came after opening the file for writing
    // would already have emptied it.
    const std::string geometry = p.read("B/GEOMETRY.DAT");
    const CommandRun r = run_command_in(p, "KALDEXDW", "--report --out B/GEOMETRY.DAT");
    EXPECT_EQ(r.status, kExitRefused);
    // The message gives the full path although the option was typed relative to the project
    // folder.
    EXPECT_EQ(r.errors, "KALDEXDW: " + (p.root() / "B" / "GEOMETRY.DAT").string() +
                            ": not written: it lies in the drive folder B of the project\n");
    EXPECT_EQ(p.read("B/GEOMETRY.DAT"), geometry);
}

TEST(CommandOutputs, PicturesOfACaseThatLostItsResultsGoWithTheNextDrawing) {
    ProjectFolder p;
    test::copy_portal(p, test::PortalCopy::whole_project);
    // The analysis has to come first: without results for the temperature case there would be no
    // TEMP picture for the later drawing to remove.
    ASSERT_EQ(run_command_in(p, "kaldex", "analyse .").status, kExitDone);
    // A file that is no drawing, to show that the clean-up leaves other contents of the folder
    // alone.
    p.write("drawings/my-notes.txt", "kept");
    ASSERT_EQ(run_command_in(p, "KALDEXDW", "").status, kExitDone);
    EXPECT_TRUE(p.exists("drawings/moment-TEMP.svg"));
    const Config cfg = p.config();
    // Both result files of the case are emptied, not deleted, so the drawing program has to judge
    // by their contents.
    empty_file(solu_file(cfg, kTemperatureCase));
    empty_file(empo_file(cfg, kTemperatureCase));
    const CommandRun r = run_command_in(p, "KALDEXDW", "");
    ASSERT_EQ(r.status, kExitDone) << r.errors;
    // Looks for TEMP in every file name, so a leftover picture of another kind than the moment
    // diagram fails too.
    for (const auto& e : std::filesystem::directory_iterator(p.root() / "drawings"))
        EXPECT_EQ(e.path().filename().string().find("TEMP"), std::string::npos) << e.path();
    // The cases that kept their results must still have their pictures, or removing everything
    // would pass.
    EXPECT_TRUE(p.exists("drawings/moment-DEAD.svg"));
    EXPECT_EQ(p.read("drawings/my-notes.txt"), "kept");
}

}  // namespace
}  // namespace kaldex
