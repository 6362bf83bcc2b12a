// kaldex modes end to end on the delivered example: the table on standard output, B:MODES.DAT
// current against its inputs and stale once the settings change, the settings and the command
// line choosing the masses, and the refusals.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/config.h"
#include "common/project_files.h"
#include "common/result_file.h"

namespace kaldex::modes {
namespace {

namespace fs = std::filesystem;

struct CommandRun {
    int status = -1;
    std::string out;
};

// Gives each test its own temporary directory with a new example project under p, so the settings
// and results of one test cannot reach another. The command runs as a separate process, while
// stored reads the result file in the test itself.
class ExampleProject : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kaldex-modes-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable string.
        root_ = ::mkdtemp(pattern.data());
        ASSERT_EQ(kaldex("example " + project()).status, 0);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string project() const { return (root_ / "p").string(); }
    // The command with its standard output; standard error goes into err.txt.
    CommandRun kaldex(const std::string& arguments) const {
        // KALDEX_BIN names the directory of the command, not the command itself; without it the
        // current directory is used.
        const std::string bin = std::getenv("KALDEX_BIN") ? std::getenv("KALDEX_BIN") : ".";
        // Each run overwrites err.txt, so err speaks of the latest command only. The text goes
        // through a shell, which splits the arguments at spaces.
        const std::string command =
            bin + "/kaldex " + arguments + " 2>" + (root_ / "err.txt").string();
        CommandRun r;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
        // pclose waits for the command, after its output has been read to the end. What it gives
        // is a wait status, from which the exit code must be unpacked; a run ended by a signal
        // becomes -1, which no exit code equals.
        const int status = ::pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    std::string err() const {
        std::ifstream in(root_ / "err.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void write_settings(const std::string& text) const {
        std::ofstream(root_ / "p" / "B" / "SETTINGS.DAT") << text;
    }
    StoredResult stored() const {
        const Config cfg = startup(root_ / "p");
        // The fingerprint is taken from the inputs as they are at this call, so an input changed
        // since the run shows as stale.
        return read_result(modes_file(cfg), input_fingerprint(analysis_inputs(cfg)));
    }

    fs::path root_;
};

TEST_F(ExampleProject, DeadLoadsByDefaultGiveTheTableAndACurrentResult) {
    const CommandRun r = kaldex("modes " + project());
    ASSERT_EQ(r.status, 0) << err();
    EXPECT_NE(r.out.find("(the project sets no masses: the DEAD loads count, with factor 1.0)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(" Mode     Period  Frequency     Mass ratio      Cumulative ratio"),
              std::string::npos);
    const StoredResult s = stored();
    ASSERT_EQ(s.state, ResultState::current) << s.why;
    EXPECT_EQ(s.body["format"], "kaldex-modes 1");
    EXPECT_TRUE(s.body["masses_from"]["dead_by_default"].get<bool>());
    ASSERT_GE(s.body["modes"].size(), 3u);
    EXPECT_GT(s.body["modes"][0]["period"].get<double>(),
              s.body["modes"][1]["period"].get<double>());

    // No run follows this change, so the stored modes still carry the fingerprint of the inputs
    // before it.
    write_settings(R"({"masses": {"unit_weight": 2400}})");
    EXPECT_EQ(stored().state, ResultState::stale);
}

TEST_F(ExampleProject, SettingsAndCommandLineChooseTheMasses) {
    write_settings(R"({"masses": {"unit_weight": 2400, "matrix": "consistent", "divide": 4}})");
    const CommandRun settings = kaldex("modes " + project() + " --count 4");
    ASSERT_EQ(settings.status, 0) << err();
    EXPECT_NE(settings.out.find("Masses from: self-weight 2400\nMember mass: consistent, members "
                                "divided into 4\n"),
              std::string::npos)
        << settings.out;
    EXPECT_EQ(stored().body["modes"].size(), 4u);

    // The option replaces the load factors, self takes its 2400 from the settings, and the matrix
    // stays consistent as they say. The divide of 1 overrides their 4, so the text must end right
    // after "consistent"; the line break in the expected string checks that.
    const CommandRun option =
        kaldex("modes " + project() + " --mass DEAD=1,LIVE=0.25,self --divide 1");
    ASSERT_EQ(option.status, 0) << err();
    EXPECT_NE(option.out.find("Masses from: DEAD 1, LIVE 0.25, self-weight 2400\nMember mass: "
                              "consistent\n"),
              std::string::npos)
        << option.out;
}

TEST_F(ExampleProject, WrongRequestsAndDamagedSettingsAreRefusedInOneLine) {
    EXPECT_EQ(kaldex("modes " + project() + " --mass TEMP=1").status, 2);
    EXPECT_EQ(err(),
              "KALDEXMO: --mass: TEMP=1: not CASE=FACTOR of DEAD, LIVE, WIND, SISM or EART, nor "
              "self\n");
    // The test starts without a result and a refused request must not leave one behind.
    EXPECT_EQ(stored().state, ResultState::missing);

    EXPECT_EQ(kaldex("modes " + project() + " --count 7").status, 2);
    EXPECT_EQ(err(),
              "KALDEXMO: --count: the frame has 6 freedoms with mass, so at most as many "
              "modes\n");

    write_settings(R"({"masses": {"unit_weight": -5}})");
    // Damaged settings end with status 1, unlike the 2 of a request that cannot be followed.
    EXPECT_EQ(kaldex("modes " + project()).status, 1);
    EXPECT_NE(err().find("B:SETTINGS.DAT: masses.unit_weight: must be a number of 0 or more"),
              std::string::npos)
        << err();
    EXPECT_EQ(stored().state, ResultState::missing);
}

}  // namespace
}  // namespace kaldex::modes
