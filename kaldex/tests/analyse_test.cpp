// kaldex analyse with the real programs of the suite: the example analysed and summed up, the
// case choice of one run, a singular frame and a damaged file, and many folders at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/project_lock.h"
#include "kaldex/cli.h"
#include "kaldex/tests/scratch_folder.h"

namespace kaldex::cli {
namespace {

namespace fs = std::filesystem;

// The folder of the built programs comes from the environment; without KALDEX_BIN the path is
// empty.
fs::path programs() {
    const char* bin = std::getenv("KALDEX_BIN");
    return bin ? fs::path(bin) : fs::path();
}

struct Kaldex {
    test::ScratchFolder scratch;
    std::ostringstream out, err;
    Context ctx{programs(), out, err, [] { return std::optional<char>(); }};

    int operator()(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return run_kaldex(args, ctx);
    }
    std::string at(const std::string& relative) { return scratch.path(relative).string(); }
    // With stand-ins (shell scripts in scratch bin/) for the programs of the suite.
    int with_stand_ins(std::vector<std::string> args) {
        out.str("");
        err.str("");
        const Context stand_ins{scratch.path("bin"), out, err, ctx.read_answer};
        return run_kaldex(args, stand_ins);
    }
    // The delivered example in folder `name`, with the results it ships removed.
    void example(const std::string& name) {
        ASSERT_EQ((*this)({"example", at(name)}), 0) << err.str();
        for (const char* c : {"DEAD", "LIVE", "WIND", "SISM", "TEMP", "EART"})
            fs::remove(scratch.path(name + "/B/" + c + "SOLU.DAT"));
    }
};

TEST(KaldexAnalyse, TheExampleIsAnalysedAndSummedUpPerCase) {
    Kaldex kaldex;
    kaldex.example("p");
    EXPECT_EQ(kaldex({"analyse", kaldex.at("p")}), 0) << kaldex.err.str();
    const std::string out = kaldex.out.str();
    // Only the summary on standard output: the chain's screens stay away from it.
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
    EXPECT_NE(out.find("DEAD  analysed, largest displacement 0.002582 m on member 4 at x = 2.7 m, "
                       "equilibrium residual "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("WIND  analysed, largest displacement 0.001088 m on member 4 at x = 1.2 m"),
              std::string::npos);
    EXPECT_NE(out.find("SISM  skipped, no loads\n"), std::string::npos);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 6);
    EXPECT_TRUE(fs::exists(kaldex.scratch.path("p/B/DEADSOLU.DAT")));

    EXPECT_EQ(kaldex({"analyse", "--quiet", kaldex.at("p")}), 0);
    EXPECT_EQ(kaldex.out.str(), "");
}

TEST(KaldexAnalyse, CasesChooseForThisRunOnlyAndUnknownCodesAreUsageErrors) {
    Kaldex kaldex;
    kaldex.example("p");
    // Kept to show that --cases does not write its choice into the configuration.
    const std::string inf = kaldex.scratch.read("p/KALDEX.INF");
    EXPECT_EQ(kaldex({"analyse", kaldex.at("p"), "--cases", "LIVE"}), 0) << kaldex.err.str();
    EXPECT_NE(kaldex.out.str().find("LIVE  analysed"), std::string::npos);
    EXPECT_NE(kaldex.out.str().find("DEAD  skipped, not in --cases"), std::string::npos);
    // example() removed this file, so its absence shows that DEAD was not solved.
    EXPECT_FALSE(fs::exists(kaldex.scratch.path("p/B/DEADSOLU.DAT")));
    EXPECT_EQ(kaldex.scratch.read("p/KALDEX.INF"), inf);

    // One unknown code spoils the whole list even though DEAD is valid, and the status is 2 for
    // usage, not 1 for a failed analysis.
    EXPECT_EQ(kaldex({"analyse", kaldex.at("p"), "--cases", "DEAD,WINDY"}), 2);
    EXPECT_NE(kaldex.err.str().find("--cases: \"WINDY\" is not a load case"), std::string::npos);
}

TEST(KaldexAnalyse, SingularFramesAndDamagedFilesFailNamingTheFault) {
    Kaldex kaldex;
    kaldex.example("free");
    // Rollers instead of the fixed feet: nothing holds the frame sideways.
    std::string geometry = kaldex.scratch.read("free/B/GEOMETRY.DAT");
    // Each replacement is as long as the text it replaces, so the columns of the file do not
    // shift.
    for (auto [from, to] : {std::pair{" 5  6  3  9  9", " 5  6  3  3  9"},
                            {"  1  1  1  1  3  1  1  1  5  1  1  1  1  2",
                             "  1  0  1  0  3  0  1  0  5  0  1  0  1  2"}}) {
        // If the example's data ever changes, the test stops here instead of analysing a frame
        // that is still held.
        ASSERT_NE(geometry.find(from), std::string::npos);
        geometry.replace(geometry.find(from), std::string(from).size(), to);
    }
    kaldex.scratch.write("free/B/GEOMETRY.DAT", geometry);
    EXPECT_EQ(kaldex({"analyse", kaldex.at("free")}), 1);
    EXPECT_NE(kaldex.err.str().find("free: the frame is singular"), std::string::npos)
        << kaldex.err.str();
    // A failed analysis prints no summary at all.
    EXPECT_EQ(kaldex.out.str(), "");

    kaldex.example("damaged");
    // The letter stands where the reader of the loads expects a number.
    kaldex.scratch.write("damaged/B/LIVELOAD.DAT", "12  x\n");
    EXPECT_EQ(kaldex({"analyse", kaldex.at("damaged")}), 1);
    EXPECT_NE(kaldex.err.str().find("the analysis stopped"), std::string::npos);

    // The damaged load file is still there, so the message has to name the missing geometry
    // instead.
    fs::remove(kaldex.scratch.path("damaged/B/GEOMETRY.DAT"));
    EXPECT_EQ(kaldex({"analyse", kaldex.at("damaged")}), 1);
    EXPECT_NE(kaldex.err.str().find("GEOMETRY.DAT"), std::string::npos) << kaldex.err.str();
}

TEST(KaldexAnalyse, AProjectInUseIsLeftAlone) {
    Kaldex kaldex;
    kaldex.example("p");
    // Two pipes set the order: `ready` tells the parent that the lock is held, `done` tells the
    // child to let go.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // Another program's process holding the project until told to end.
        try {
            // The lock lives as long as this block, so the child holds it while it waits in the
            // read below. The child leaves through _exit, which runs no destructors and so does
            // not delete the scratch folder it shares with the parent.
            const ProjectLock lock =
                ProjectLock::take(kaldex.scratch.path("p"), "HOLDER", ProjectUse::writes);
            char c = 'x';
            [[maybe_unused]] ssize_t n = ::write(ready[1], &c, 1);
            n = ::read(done[0], &c, 1);
        } catch (...) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    char c = 'x';
    // If the lock could not be taken, the child ends without writing and this read returns 0,
    // because the parent has closed its own write end; the test then fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(kaldex({"analyse", kaldex.at("p")}), 1);
    EXPECT_NE(kaldex.err.str().find("in use by HOLDER"), std::string::npos) << kaldex.err.str();
    EXPECT_FALSE(fs::exists(kaldex.scratch.path("p/B/DEADSOLU.DAT")));
    // Releases the holder, which is waited for before the scratch folder is removed.
    ASSERT_EQ(::write(done[1], &c, 1), 1);
    ::close(done[1]);
    ::close(ready[0]);
    ::waitpid(holder, nullptr, 0);
}

// Which cases got new results is the chain's record of its run: a chain that ends without
// finishing a run, whatever it does to the result files, analysed nothing.
TEST(KaldexAnalyse, NewResultsAreTheOnesTheChainRecordsItsRunGave) {
    Kaldex kaldex;
    kaldex.example("p");
    ASSERT_EQ(kaldex({"analyse", "-q", kaldex.at("p")}), 0) << kaldex.err.str();
    kaldex.scratch.write_program("bin/KALDEXMX", "touch B/DEADSOLU.DAT B/LIVESOLU.DAT; exit 0");
    EXPECT_EQ(kaldex.with_stand_ins({"analyse", kaldex.at("p"), "--cases", "DEAD,LIVE,SISM"}), 1);
    EXPECT_EQ(kaldex.out.str(),
              "DEAD  NOT ANALYSED: the chain left no new results\n"
              "LIVE  NOT ANALYSED: the chain left no new results\n"
              "WIND  skipped, not in --cases\n"
              "SISM  skipped, no loads\n"
              "TEMP  skipped, not in --cases\n"
              "EART  skipped, not in --cases\n");
    EXPECT_NE(kaldex.err.str().find("2 flagged case(s) with loads were not analysed"),
              std::string::npos);
    kaldex.scratch.write_program("bin/KALDEXMX", "echo DEAD MAYBE >B/ANALYSIS.RUN");
    EXPECT_EQ(kaldex.with_stand_ins({"analyse", kaldex.at("p")}), 1);
    EXPECT_EQ(kaldex.err.str(), "kaldex: " + kaldex.at("p") +
                                    ": B:ANALYSIS.RUN: damaged record of the last analysis\n");
    // A second run of the real chain gives the same bytes, and is told from no run.
    const std::string first = kaldex.scratch.read("p/B/DEADSOLU.DAT");
    EXPECT_EQ(kaldex({"analyse", kaldex.at("p"), "--cases", "DEAD"}), 0) << kaldex.err.str();
    EXPECT_NE(kaldex.out.str().find("DEAD  analysed"), std::string::npos) << kaldex.out.str();
    EXPECT_EQ(kaldex.scratch.read("p/B/DEADSOLU.DAT"), first);
    EXPECT_EQ(kaldex.scratch.read("p/B/ANALYSIS.RUN"),
              "DEAD RESULTS\nLIVE UNTOUCHED\nWIND UNTOUCHED\nSISM UNTOUCHED\n"
              "TEMP UNTOUCHED\nEART UNTOUCHED\n");
}

// Killed, the chain says nothing itself: kaldex names the program that was running and the
// signal, and exits as a shell reports it.
TEST(KaldexAnalyse, AChainEndedByASignalIsNamedWithTheSignal) {
    Kaldex kaldex;
    kaldex.example("p");
    kaldex.scratch.write_program("bin/KALDEXMX", "exec \"$(dirname \"$0\")/KALDEX07\"");
    kaldex.scratch.write_program("bin/KALDEX07", "kill -KILL $$");
    EXPECT_EQ(kaldex.with_stand_ins({"analyse", kaldex.at("p")}), 137);
    EXPECT_EQ(kaldex.err.str(), "kaldex: " + kaldex.at("p") +
                                    ": the analysis stopped: KALDEX07 was stopped by SIGKILL "
                                    "(Killed); the results are not complete\n");
    EXPECT_EQ(kaldex.out.str(), "");
}

// kaldex analyse holds the project from its plan to its summary: a program refused meanwhile is
// told that kaldex analyse has it, before the chain, during it and after it.
TEST(KaldexAnalyse, AProgramRefusedMeanwhileIsToldKaldexAnalyseHasTheProject) {
    Kaldex kaldex;
    kaldex.example("p");
    const std::string holder = "kaldex analyse (process " + std::to_string(::getpid()) + ")";
    // A stand-in chain that, like a user in another window, asks for the project itself.
    kaldex.scratch.write_program("bin/KALDEXMX", "env -u KALDEX_LOCK_FD \"" +
                                                     (programs() / "kaldex").string() +
                                                     "\" analyse -q . 2>refused; exit 0");
    EXPECT_EQ(kaldex.with_stand_ins({"analyse", "-q", kaldex.at("p")}), 1);
    EXPECT_EQ(kaldex.scratch.read("p/refused"),
              "kaldex: .: KALDEX.LCK: the project is in use by " + holder + "\n");
    // After the real chain, whose programs record themselves as they run, the record names
    // kaldex analyse again for the summary's time.
    EXPECT_EQ(kaldex({"analyse", "-q", kaldex.at("p")}), 0) << kaldex.err.str();
    EXPECT_EQ(kaldex.scratch.read("p/KALDEX.LCK"),
              "kaldex analyse " + std::to_string(::getpid()) + "\n");
}

// One process per folder, all at once, give the results one run alone gives.
TEST(KaldexAnalyse, ManyFoldersAtOnceGiveTheResultsOfOneAlone) {
    Kaldex kaldex;
    kaldex.example("alone");
    // The reference results, made with nothing else running.
    ASSERT_EQ(kaldex({"analyse", "-q", kaldex.at("alone")}), 0);
    std::string script;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "p" + std::to_string(i);
        kaldex.example(name);
        // Each line runs in the background as a whole, so a process that fails adds its folder
        // name to the file `failed`.
        script += "\"" + (programs() / "kaldex").string() + "\" analyse -q \"" + kaldex.at(name) +
                  "\" || echo " + name + " >>\"" + kaldex.at("failed") + "\" &\n";
    }
    // A plain `wait` returns 0 whatever its children returned, which is why failures are collected
    // in a file.
    script += "wait\n";
    kaldex.scratch.write("all.sh", script);
    ASSERT_EQ(std::system(("sh " + kaldex.at("all.sh")).c_str()), 0);
    EXPECT_FALSE(fs::exists(kaldex.scratch.path("failed"))) << kaldex.scratch.read("failed");
    for (int i = 0; i < 8; ++i) {
        // Only the cases with results to compare; for i = 0 the first pair is p0/B/DEADSOLU.DAT
        // and alone/B/DEADSOLU.DAT.
        for (const char* c : {"DEAD", "LIVE", "WIND"}) {
            const std::string file = std::string("/B/") + c + "SOLU.DAT";
            EXPECT_EQ(kaldex.scratch.read("p" + std::to_string(i) + file),
                      kaldex.scratch.read("alone" + file))
                << i << file;
        }
    }
}

}  // namespace
}  // namespace kaldex::cli
