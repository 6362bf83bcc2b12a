// kaldex import with the real importer: the arguments go to KALDEXMI as they were typed, and a
// command line it cannot take is a usage fault (status 2) whether it came through kaldex or not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "kaldex/cli.h"
#include "kaldex/tests/scratch_folder.h"

namespace kaldex::cli {
namespace {

namespace fs = std::filesystem;

const fs::path kBin = std::getenv("KALDEX_BIN") ? std::getenv("KALDEX_BIN") : "";
const std::string kDrawing = KALDEX_SOURCE_DIR "/exchange/testdata/portal_by_hand.dxf";
const std::string kModel = KALDEX_SOURCE_DIR "/exchange/testdata/portal.json";

struct Import {
    test::ScratchFolder scratch;
    std::ostringstream out, err;
    Context ctx{kBin, out, err, [] { return std::optional<char>(); }};

    Import() { EXPECT_EQ(run_kaldex({"init", project()}, ctx), 0); }
    std::string project() const { return scratch.path("p").string(); }
    int kaldex(std::vector<std::string> args) {
        err.str("");
        args.insert(args.begin(), "import");
        return run_kaldex(args, ctx);
    }
    // KALDEXMI started by hand in the project folder; its standard error in scratch "said".
    int importer(const std::vector<std::string>& args) const {
        std::string command = "cd '" + project() + "' && '" + (kBin / "KALDEXMI").string() + "'";
        for (const std::string& a : args) command += " '" + a + "'";
        const int status =
            std::system((command + " 2>'" + scratch.path("said").string() + "'").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST(KaldexImport, CommandLinesTheImporterCannotTakeAreUsageFaultsEitherWay) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{kDrawing, "--units", "yd"}, "--units: yd not in {m,cm,mm,ft,in}"},
        {{kDrawing, "--tolerance", "-1"}, "--tolerance: must be greater than 0, not -1"},
        {{kDrawing, "--tolerance", "0"}, "--tolerance: must be greater than 0, not 0"},
        {{kDrawing, "--tolerance", "a lot"}, "--tolerance: must be greater than 0"},
        {{kDrawing, "--frobnicate"}, "The following argument was not expected: --frobnicate"},
        {{}, "MODEL is required"},
    };
    for (const Case& c : cases) {
        Import import;
        EXPECT_EQ(import.importer(c.args), 2) << c.message;
        const std::string said = import.scratch.read("said");
        EXPECT_EQ(said.rfind(std::string("KALDEXMI: ") + c.message, 0), 0) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        std::vector<std::string> args = c.args;
        if (!args.empty()) args.push_back(import.project());
        EXPECT_EQ(import.kaldex(args), 2) << c.message;
        EXPECT_FALSE(fs::exists(import.scratch.path("p/B/GEOMETRY.DAT"))) << c.message;
    }
}

TEST(KaldexImport, TheArgumentsReachTheImporterAsTyped) {
    Import import;
    EXPECT_EQ(import.kaldex({kDrawing, import.project(), "--units", "m", "--tolerance", "0.01"}), 0)
        << import.err.str();
    EXPECT_TRUE(fs::exists(import.scratch.path("p/IMPORT.MAP")));
    // A project that holds a frame is replaced only after Y (here the input ends) or with
    // --force: the flag reaches the importer too.
    const std::string drawn = import.scratch.read("p/B/GEOMETRY.DAT");
    EXPECT_EQ(import.kaldex({kModel, import.project()}), 3);
    EXPECT_EQ(import.scratch.read("p/B/GEOMETRY.DAT"), drawn);
    EXPECT_EQ(import.kaldex({"--force", kModel, import.project()}), 0) << import.err.str();
    EXPECT_FALSE(import.scratch.read("p/B/DEADLOAD.DAT").empty());
}

}  // namespace
}  // namespace kaldex::cli
