// Random key streams into every interactive program (and on through whatever they hand over
// to): no crash, no hang, and afterwards every project file is either as it was or complete and
// readable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "common/errors.h"
#include "common/files.h"
#include "common/geometry.h"
#include "common/loads.h"
#include "testkit/test_data.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::test {
namespace {

// KALDEX_BIN must be set, since a path cannot be made from a null pointer, and absolute, since
// run_with_keys changes folder before the exec.
std::filesystem::path bin() {
    return std::getenv("KALDEX_BIN");
}

// Keys a user is likely to press, so that the programs get past their first screens.
std::string random_keys(std::mt19937& rng, std::size_t n) {
    // Repeats act as weights: carriage return fills 5 of the 24 places, so about a fifth of these
    // picks confirm a field.
    static const std::string common = "0123456789\r\r\r\r\rYYYNN*+-.";
    static const std::string rare = "\x08\x03 E,abcxyz\x1b[A";
    std::string keys;
    std::uniform_int_distribution<int> pick(0, 99);
    for (std::size_t i = 0; i < n; ++i) {
        int p = pick(rng);
        // Of 100 equally likely values, 0 to 89 take a common key, 90 to 97 a rare one, and 98 and
        // 99 an arbitrary byte.
        if (p < 90)
            keys += common[static_cast<std::size_t>(pick(rng)) % common.size()];
        else if (p < 98)
            keys += rare[static_cast<std::size_t>(pick(rng)) % rare.size()];
        else
            keys += static_cast<char>(pick(rng) * 2 + 1);
    }
    return keys;
}

// The code counts only when finished is true; a program killed at the limit leaves both defaults
// in place.
struct Outcome {
    bool finished = false;
    int code = -1;
};

// Runs the program in the folder with the keys on standard input, killing it after the limit.
Outcome run_with_keys(const std::string& program, const std::filesystem::path& folder,
                      const std::string& keys, int limit_seconds) {
    // The stream on the next line is a temporary, so the keys are flushed and closed before the
    // fork.
    std::filesystem::path in = folder / "keys.bin";
    { std::ofstream(in, std::ios::binary) << keys; }
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        // Standard input is a plain file here, so a \x03 among the keys arrives as a byte and
        // raises no signal, and the program meets end of file when the keys run out.
        FILE* f = std::freopen("keys.bin", "rb", stdin);
        FILE* o = std::freopen("screen.out", "wb", stdout);
        (void)f;
        (void)o;
        std::string path = (bin() / program).string();
        char* args[] = {const_cast<char*>(program.c_str()), nullptr};
        ::execv(path.c_str(), args);
        ::_exit(127);
    }
    Outcome out;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limit_seconds);
    int status = 0;
    // Polling with WNOHANG instead of a blocking wait is what lets the limit end a program that
    // hangs.
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            out.finished = true;
            // A crash must not look like a normal exit: a segmentation fault, signal 11, becomes
            // 139, far above the highest code the test accepts.
            out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return out;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return out;
}

// Every stored file of the project reads back (or is empty, meaning not entered).
void expect_project_readable(const ProjectFolder& folder, const std::string& context) {
    Config cfg;
    ASSERT_NO_THROW(cfg = folder.config()) << context;
    ProjectFile gf = project_file(cfg, "GEOMETRY.DAT");
    // Without a geometry there are no joint and member counts to read the load files against, so
    // the check ends here.
    if (empty_or_missing(gf)) return;
    Geometry g;
    ASSERT_NO_THROW(g = read_geometry(gf)) << context;
    for (int c = 1; c <= kCases; ++c) {
        EXPECT_NO_THROW(
            read_load_file(case_file(cfg, c, "LOAD.DAT"), c == kTemperatureCase, g.nj(), g.nm()))
            << context << " case " << c;
        EXPECT_NO_THROW(read_point_file(case_file(cfg, c, "PUNT.DAT"), g.nm()))
            << context << " case " << c;
    }
}

class RandomKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(RandomKeys, NoCrashNoHangFilesStayReadable) {
    const std::string program = GetParam();
    if (!std::filesystem::exists(bin() / program)) GTEST_SKIP() << program << " not built";
    const int runs =
        std::getenv("KALDEX_RANDOM_RUNS") ? std::atoi(std::getenv("KALDEX_RANDOM_RUNS")) : 12;
    // Each run starts from a fresh copy of the example, so damage from one seed cannot show up
    // under another.
    for (int seed = 1; seed <= runs; ++seed) {
        ProjectFolder folder;
        copy_example(folder);
        // The generator depends on the seed number alone, so the seed in a failure message is
        // enough to repeat the run with the same library. Streams grow with it: seed 1 types 550
        // keys, seed 12 types 2200.
        std::mt19937 rng(static_cast<unsigned>(seed * 7919));
        std::string keys = random_keys(rng, 400 + static_cast<std::size_t>(seed) * 150);
        Outcome o = run_with_keys(program, folder.root(), keys, 60);
        std::string context = program + " seed " + std::to_string(seed);
        // A hang stops the remaining seeds for this program, while a bad exit code is only
        // recorded and the files are still checked.
        ASSERT_TRUE(o.finished) << context << ": no end within the time limit (a hang)";
        // 0 ended normally, 1 a reported fault, 2 a hand-over refused, 3 keys ran out.
        EXPECT_LE(o.code, 3) << context << ": ended by a signal or an unexpected exit";
        expect_project_readable(folder, context);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, RandomKeys,
                         ::testing::Values("MENU", "EMENU", "KALDEXGI", "KALDEXGM", "KALDEXER",
                                           "KALDEXLI", "KALDEXLM", "KALDEXRV", "KALDEXIS"));

}  // namespace
}  // namespace kaldex::test
