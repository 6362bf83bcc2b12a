#include "common/project_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/project_files.h"
#include "testkit/test_data.h"
#include "testkit/virtual_terminal.h"

namespace kaldex {
namespace {

using test::ProjectFolder;

// Another program's hold on the project: its own open file description of KALDEX.LCK (which
// conflicts with this process's like another process's would), closed on exec so that the
// programs a test starts never inherit it.
class OtherHolder {
  public:
    OtherHolder(const ProjectFolder& p, int how, const std::string& record) {
        fd_ = ::open((p.root() / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        EXPECT_EQ(::flock(fd_, how | LOCK_NB), 0);
        EXPECT_EQ(::write(fd_, record.data(), record.size()), static_cast<ssize_t>(record.size()));
    }
    ~OtherHolder() { ::close(fd_); }

  private:
    int fd_ = -1;
};

std::string in_use_message(const ProjectFolder& p, ProjectUse use) {
    try {
        ProjectLock lock = ProjectLock::take(p.root(), "KALDEXGI", use);
    } catch (const ProjectInUse& e) {
        return e.what();
    }
    return "";
}

TEST(ProjectLock, WritersExcludeEveryoneAndReadersOnlyWriters) {
    ProjectFolder p;
    {
        OtherHolder writer(p, LOCK_EX, "KALDEX07 1234\n");
        for (ProjectUse use : {ProjectUse::writes, ProjectUse::reads}) {
            EXPECT_EQ(in_use_message(p, use),
                      "KALDEX.LCK: the project is in use by KALDEX07 (process 1234)");
        }
    }
    {
        OtherHolder reader(p, LOCK_SH, "KALDEXRR 99\n");
        EXPECT_EQ(in_use_message(p, ProjectUse::writes),
                  "KALDEX.LCK: the project is in use by KALDEXRR (process 99)");
        EXPECT_EQ(in_use_message(p, ProjectUse::reads), "");
    }
    {
        OtherHolder unknown(p, LOCK_EX, "\x01garbage");
        EXPECT_EQ(in_use_message(p, ProjectUse::writes),
                  "KALDEX.LCK: the project is in use by another program");
    }
    EXPECT_EQ(in_use_message(p, ProjectUse::writes), "");  // free again
}

// A chain hands over by exec and MENU starts children: the lock they inherit is taken as held,
// never locked a second time (which would wait for the parent), and it names its new holder.
TEST(ProjectLock, AHolderNeverLocksAgainAndTheLockPassesToItsChildren) {
    ProjectFolder p;
    ProjectLock lock = ProjectLock::take(p.root(), "KALDEXMX", ProjectUse::writes);
    ASSERT_TRUE(lock.exclusive());
    EXPECT_TRUE(holds_project_lock(p.root()));
    EXPECT_EQ(p.read("KALDEX.LCK"), "KALDEXMX " + std::to_string(::getpid()) + "\n");
    EXPECT_FALSE(lock_for_writing(p.root() / "KALDEX.INF").held());  // already held

    const pid_t child = ::fork();
    if (child == 0) {
        // The child holds it through the inherited descriptor; a stranger could not take it.
        bool inherited = false, exclusive = false;
        try {
            ProjectLock mine = ProjectLock::take(p.root(), "KALDEXRR", ProjectUse::reads);
            inherited = mine.exclusive();
            ::unsetenv(kLockVariable);
            ProjectLock stranger = ProjectLock::take(p.root(), "KALDEXRR", ProjectUse::reads);
        } catch (const ProjectInUse&) {
            exclusive = true;
        }
        ::_exit(inherited && exclusive ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(lock.exclusive());  // the child's end is not the parent's
    EXPECT_EQ(p.read("KALDEX.LCK"), "KALDEXRR " + std::to_string(child) + "\n");

    lock.release();
    EXPECT_FALSE(holds_project_lock(p.root()));
    EXPECT_EQ(std::getenv(kLockVariable), nullptr);
}

// A killed program never leaves the project locked: the lock ends with its last descriptor.
TEST(ProjectLock, TheLockDiesWithItsProcess) {
    ProjectFolder p;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ProjectLock lock = ProjectLock::take(p.root(), "KALDEX07", ProjectUse::writes);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(
        in_use_message(p, ProjectUse::writes),
        "KALDEX.LCK: the project is in use by KALDEX07 (process " + std::to_string(child) + ")");
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(in_use_message(p, ProjectUse::writes), "");
    ::close(ready[0]);
    ::close(ready[1]);
}

struct ProgramRun {
    int status;
    std::string errors;
};

// A program of the suite in the project folder, its input not a terminal.
ProgramRun run_program_in(const ProjectFolder& p, const std::string& program) {
    const char* bin = std::getenv("KALDEX_BIN");
    const std::string err = (p.root() / "stderr.txt").string();
    const std::string cmd = "cd '" + p.root().string() + "' && '" + std::string(bin ? bin : ".") +
                            "/" + program + "' </dev/null >/dev/null 2>'" + err + "'";
    const int raw = std::system(cmd.c_str());
    ProgramRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, p.read("stderr.txt")};
    std::filesystem::remove(err);
    return r;
}

// The project held by another program: a real program that writes, or one that reads, says who
// has it in one line and ends at once without touching a file.
TEST(ProjectLock, AProgramFindingTheProjectInUseSaysWhoAndStops) {
    ProjectFolder p;
    test::copy_portal(p, test::PortalCopy::whole_project);
    p.write("B/COMMIT.JNL", "DELETE DEADSOLU.DAT\n");  // not for it to finish
    const std::string solution = p.read("B/DEADSOLU.DAT");
    OtherHolder chain(p, LOCK_EX, "KALDEX07 1234\n");
    for (const char* program : {"KALDEXMX", "KALDEXRR"}) {
        const ProgramRun r = run_program_in(p, program);
        EXPECT_EQ(r.status, 1) << program;
        EXPECT_EQ(r.errors, std::string(program) +
                                ": KALDEX.LCK: the project is in use by KALDEX07 (process 1234)\n");
    }
    EXPECT_EQ(p.read("B/DEADSOLU.DAT"), solution);
    EXPECT_TRUE(p.exists("B/COMMIT.JNL"));
}

// Two chains started together on one project: each either runs whole or says the project is in
// use and stops, and the results are those of one chain alone. A bounded number of runs.
TEST(ProjectLock, TwoChainsStartedTogetherNeverMixTheirResults) {
    const char* bin = std::getenv("KALDEX_BIN");
    ProjectFolder alone;
    test::copy_portal(alone, test::PortalCopy::whole_project);
    const std::string chain = "printf '0\\r' | '" + std::string(bin ? bin : ".") + "/KALDEXMX'";
    ASSERT_EQ(std::system(
                  ("cd '" + alone.root().string() + "' && " + chain + " >/dev/null 2>&1").c_str()),
              0);
    const std::string expected = alone.read("B/DEADSOLU.DAT");
    for (int run = 0; run < 8; ++run) {
        ProjectFolder p;
        test::copy_portal(p, test::PortalCopy::whole_project);
        const std::string in = "cd '" + p.root().string() + "' && ";
        const std::string both = in + "(" + chain + " >/dev/null 2>e1; echo $? >s1) & " + in + "(" +
                                 chain + " >/dev/null 2>e2; echo $? >s2) & wait";
        ASSERT_EQ(std::system(("bash -c \"" + both + "\"").c_str()), 0);
        for (const char* n : {"1", "2"}) {
            const std::string status = p.read(std::string("s") + n);
            const std::string errors = p.read(std::string("e") + n);
            EXPECT_TRUE(status == "0\n" ||
                        (status == "1\n" &&
                         errors.find("KALDEX.LCK: the project is in use by") != std::string::npos))
                << status << errors;
        }
        EXPECT_EQ(p.read("B/DEADSOLU.DAT"), expected) << "run " << run;
    }
}

}  // namespace
}  // namespace kaldex
