// kaldex analyse --second-order end to end with the real programs: the delivered example
// analysed, then its load combinations to second order with the lines KALDEXSO says, the result
// the export and the drawings take from B:SECORDER.DAT, and the options refused before anything
// runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kaldex/tests/scratch_folder.h"

namespace kaldex::cli {
namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string output;  // standard output and error together, as a terminal shows them
};

// The kaldex command as a user starts it, its child programs writing to the same output.
Ran kaldex(const std::string& args) {
    const char* bin = std::getenv("KALDEX_BIN");
    const std::string command = std::string(bin ? bin : ".") + "/kaldex " + args + " 2>&1";
    Ran r;
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) return r;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0)
        r.output.append(buffer.data(), n);
    const int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(KaldexSecondOrder, TheExampleCombinationsToSecondOrderOneLineEach) {
    test::ScratchFolder scratch;
    const std::string p = scratch.path("p").string();
    ASSERT_EQ(kaldex("example " + p).status, 0);
    const Ran r = kaldex("analyse " + p + " --second-order --stiffness aci");
    EXPECT_EQ(r.status, 0) << r.output;
    // The chain's summary first, then the second order's head line and one line per
    // combination.
    const std::size_t chain = r.output.find("DEAD  analysed");
    const std::size_t head = r.output.find(
        "KALDEXSO: second order of the load combinations, stiffness aci (0.35 Ig beams, 0.70 Ig "
        "columns, 1.0 Ag), no notional loads\n");
    ASSERT_NE(chain, std::string::npos) << r.output;
    ASSERT_NE(head, std::string::npos) << r.output;
    EXPECT_LT(chain, head);
    for (const char* c :
         {"\nC1  second order in ", "\nC2  second order in ", "\nC5  second order in "}) {
        EXPECT_NE(r.output.find(c, head), std::string::npos) << c << "\n" << r.output;
    }
    EXPECT_TRUE(fs::exists(scratch.path("p/B/SECORDER.DAT")));

    const Ran exported = kaldex("export " + p);
    EXPECT_EQ(exported.status, 0) << exported.output;
    EXPECT_TRUE(fs::exists(scratch.path("p/export/csv/second_order_summary.csv")));
    EXPECT_TRUE(fs::exists(scratch.path("p/export/csv/buckling_modes.csv")));
    const Ran drawn = kaldex("draw " + p);
    EXPECT_EQ(drawn.status, 0) << drawn.output;
    EXPECT_TRUE(fs::exists(scratch.path("p/drawings/moment-C2-second-order.svg")));
    EXPECT_TRUE(fs::exists(scratch.path("p/drawings/deflected-C2-second-order.svg")));
    EXPECT_TRUE(fs::exists(scratch.path("p/drawings/buckling-C2.svg")));

    const Ran quiet = kaldex("analyse " + p + " --second-order --quiet");
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");

    // One combination only, and then only that one is in the result.
    const Ran one = kaldex("analyse " + p + " --second-order --combinations C3");
    EXPECT_EQ(one.status, 0) << one.output;
    EXPECT_NE(one.output.find("\nC3  second order in "), std::string::npos) << one.output;
    EXPECT_EQ(one.output.find("\nC1  "), std::string::npos) << one.output;
}

TEST(KaldexSecondOrder, OptionsOutOfTheirRangeAreUsageErrorsBeforeAnythingRuns) {
    test::ScratchFolder scratch;
    const std::string p = scratch.path("p").string();
    ASSERT_EQ(kaldex("example " + p).status, 0);
    for (const char* bad : {"--second-order --stiffness 1.5", "--second-order --stiffness ACI",
                            "--second-order --notional 0.2", "--second-order --combinations C1,X",
                            "--stiffness aci"}) {
        const Ran r = kaldex("analyse " + p + " " + bad);
        EXPECT_EQ(r.status, 2) << bad << "\n" << r.output;
    }
    EXPECT_FALSE(fs::exists(scratch.path("p/B/SECORDER.DAT")));
}

}  // namespace
}  // namespace kaldex::cli
