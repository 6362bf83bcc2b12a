// kaldex envelope and kaldex export --format dxf with the real programs of the suite, on the
// delivered example: the load integration and the envelope report without a key, what they
// refuse before either program starts, and the drawing in its folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "kaldex/cli.h"
#include "kaldex/tests/scratch_folder.h"

namespace kaldex::cli {
namespace {

namespace fs = std::filesystem;

struct Example {
    test::ScratchFolder scratch;
    std::ostringstream out, err;
    Context ctx{std::getenv("KALDEX_BIN") ? fs::path(std::getenv("KALDEX_BIN")) : fs::path(), out,
                err, [] { return std::optional<char>(); }};
    std::string dir = scratch.path("p").string();

    Example() { EXPECT_EQ(kaldex({"example", dir}), 0) << err.str(); }
    int kaldex(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return run_kaldex(args, ctx);
    }
};

TEST(KaldexEnvelope, IntegratesAndPrintsTheReportWithoutTheMenu) {
    Example p;
    ASSERT_EQ(p.kaldex({"analyse", "--quiet", p.dir}), 0) << p.err.str();
    ASSERT_EQ(p.kaldex({"envelope", p.dir}), 0) << p.err.str();
    // Started by the command, neither program went on to the envelope menu, which would have
    // waited for a key (status 3 on this input) and shown its screen.
    EXPECT_EQ(p.out.str(),
              "Load integration: DEAD, LIVE, WIND in EQUIV.DAT\n"
              "Envelope report: 2 beam(s), combinations C1, C2, C3, C4, C5, appended to " +
                  (fs::path(p.dir) / "PRINTER.TXT").string() + "\n");
    EXPECT_EQ(p.err.str(), "");
    const std::string report = p.scratch.read("p/PRINTER.TXT");
    EXPECT_NE(report.find("MEMBER #:  5"), std::string::npos) << report;
    EXPECT_NE(report.find("BAR. # 3"), std::string::npos);
    EXPECT_TRUE(fs::exists(p.scratch.path("p/EQUIV.DAT")));

    // A second run appends a second report, as a second choice in the menu does.
    ASSERT_EQ(p.kaldex({"envelope", p.dir}), 0) << p.err.str();
    EXPECT_EQ(p.scratch.read("p/PRINTER.TXT"), report + report);
}

TEST(KaldexEnvelope, WhatTheReportWouldRefuseOnAScreenIsOneLineFirst) {
    Example p;
    // Not analysed: the example ships results, which go.
    for (const char* c : {"DEAD", "LIVE", "WIND"})
        fs::remove(p.scratch.path(std::string("p/B/") + c + "SOLU.DAT"));
    EXPECT_EQ(p.kaldex({"envelope", p.dir}), 1);
    EXPECT_EQ(p.err.str(), "kaldex: " + p.dir +
                               ": B:DEADSOLU.DAT holds no results for C1: run kaldex analyse "
                               "first\n");
    EXPECT_FALSE(fs::exists(p.scratch.path("p/EQUIV.DAT")));
    EXPECT_FALSE(fs::exists(p.scratch.path("p/PRINTER.TXT")));

    ASSERT_EQ(p.kaldex({"analyse", "--quiet", p.dir}), 0) << p.err.str();
    fs::remove(p.scratch.path("p/ENVELOPE.INF"));
    EXPECT_EQ(p.kaldex({"envelope", p.dir}), 1);
    EXPECT_NE(p.err.str().find("ENVELOPE.INF holds no design data"), std::string::npos)
        << p.err.str();
    EXPECT_FALSE(fs::exists(p.scratch.path("p/EQUIV.DAT")));

    EXPECT_EQ(p.kaldex({"envelope", p.scratch.path("none").string()}), 1);
    EXPECT_NE(p.err.str().find("no such project folder"), std::string::npos);
}

TEST(KaldexExport, TheDxfFormatIsTheDrawingOfKaldexxd) {
    Example p;
    ASSERT_EQ(p.kaldex({"export", "--format", "dxf", p.dir}), 0) << p.err.str();
    const std::string drawing = p.scratch.read("p/export/dxf/FRAME.DXF");
    EXPECT_NE(drawing.find("MEMBER-NUMBERS"), std::string::npos);
    ASSERT_EQ(
        p.kaldex({"export", "--format", "dxf", "--out", p.scratch.path("out").string(), p.dir}), 0)
        << p.err.str();
    EXPECT_EQ(p.scratch.read("out/dxf/FRAME.DXF"), drawing);
    // The drawing is in the project's units, which its importer reads back.
    EXPECT_EQ(p.kaldex({"export", "--format", "dxf", "--units", "si", p.dir}), 2);
    EXPECT_NE(p.err.str().find("--units: not for --format dxf"), std::string::npos);
}

}  // namespace
}  // namespace kaldex::cli
