// kaldex design end to end: the summary on standard output, the exit statuses of a run, of a
// refusal and of a wrong option, and the result file it leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the command did not exit by itself, for example when a signal ended it,
// so it cannot be mistaken for an exit status.
struct Outcome {
    int status = -1;
    std::string out;  // standard output and error together, in order
};

// Runs the built program through a shell on a private copy of a sample project. The copy lets a
// test write settings and results without touching the source tree, and the random number in its
// name keeps tests running side by side apart.
class DesignCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("kaldex-design-cmd-" + std::to_string(rd()));
        fs::copy(fs::path(KALDEX_SOURCE_DIR) / "export/testdata/portal", root_,
                 fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root_); }
    Outcome kaldex(const std::string& args) {
        // KALDEX_BIN must be set in the environment, since getenv returns null otherwise.
        const std::string command = (fs::path(std::getenv("KALDEX_BIN")) / "kaldex").string() +
                                    " design " + root_.string() + " " + args + " 2>&1";
        Outcome o;
        FILE* p = popen(command.c_str(), "r");
        std::array<char, 4096> buf;
        // Reads to the end of the output before pclose waits, so the command cannot block on a
        // full pipe.
        for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;)
            o.out.append(buf.data(), n);
        const int w = pclose(p);
        o.status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
        return o;
    }
    fs::path root_;
};

TEST_F(DesignCommand, SummaryAndResult) {
    const Outcome o = kaldex("");
    EXPECT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("KALDEXAC: frame taken as non-sway"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find(
                  "KALDEXAC: design to ACI 318-19 in SI units (kN, kN-m, mm, MPa), non-sway frame"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("Member  Kind    Use    Status\n"), std::string::npos) << o.out;
    // Each member with the check that governs it.
    EXPECT_NE(o.out.find("     2  beam     0.99  OK, governed by flexure (22.2)\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("     1  column   0.66  OK, governed by axial force and moment (22.4)\n"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("3 members OK, 0 not OK\n"), std::string::npos) << o.out;
    EXPECT_TRUE(fs::exists(root_ / "B" / "DESIGN.DAT"));
    // Runs in the same directory as the first call, so a result file is already there. Choosing
    // one member also covers the singular "1 member" of the summary.
    const Outcome us = kaldex("--units us --members 2");
    EXPECT_EQ(us.status, 0) << us.out;
    EXPECT_NE(us.out.find("in US units (kip, kip-ft, in, ksi)"), std::string::npos) << us.out;
    EXPECT_NE(us.out.find("1 member OK, 0 not OK\n"), std::string::npos) << us.out;
}

TEST_F(DesignCommand, RefusalsAndWrongOptions) {
    // The stream is a temporary, so the file is flushed and closed before the command starts.
    std::ofstream(root_ / "B" / "SETTINGS.DAT") << R"({"design": {"frame": "sway"}})";
    // A frame that cannot be designed as it stands exits with 1, while the wrong options further
    // down exit with 2.
    const Outcome sway = kaldex("");
    EXPECT_EQ(sway.status, 1);
    // One line (after the runner's line break).
    EXPECT_EQ(sway.out.substr(sway.out.find_first_not_of("\r\n")),
              "KALDEXAC: the frame is a sway frame: run kaldex analyse --second-order --stiffness "
              "aci first\n");
    EXPECT_FALSE(fs::exists(root_ / "B" / "DESIGN.DAT"));
    // Without the forced sway setting, the next refusal can only come from the option.
    fs::remove(root_ / "B" / "SETTINGS.DAT");
    const Outcome unknown = kaldex("--members 2,9");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out.substr(unknown.out.find_first_not_of("\r\n")),
              "KALDEXAC: --members: 9 is not a member of the frame (1 to 3)\n");
    EXPECT_FALSE(fs::exists(root_ / "B" / "DESIGN.DAT"));
    // A descending range fails in parse_member_list because its last number is below its first.
    EXPECT_EQ(kaldex("--members 3-1").status, 2);
    EXPECT_EQ(kaldex("--units yd").status, 2);
}

}  // namespace
