// KALDEXDW's work on a project folder: a damaged or missing file is a DataError naming it and
// nothing is written; a sound project gets every picture and the report in their places.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "common/design_inputs.h"
#include "common/errors.h"
#include "common/geometry.h"
#include "common/project_files.h"
#include "common/result_file.h"
#include "drawings/drawing_program.h"
#include "drawings/tests/beam_fixture.h"

namespace kaldex::drawings {
namespace {

namespace fs = std::filesystem;

// A project folder of its own for each test, with a random suffix to keep runs apart. The
// configuration has to be on disk before startup reads it; the temporary stream is closed at the
// end of its statement, which ensures that.
struct Folder {
    fs::path root;
    Config cfg;
    Folder() {
        std::random_device rd;
        root = fs::temp_directory_path() / ("kaldex-drawings-" + std::to_string(rd()));
        fs::create_directories(root / "B");
        std::ofstream(root / "KALDEX.INF", std::ios::binary) << delivered_config('B', 1);
        cfg = startup(root);
    }
    ~Folder() {
        // The overload with an error code is used so that a failed removal does not throw from the
        // destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

TEST(DrawingProgram, DamagedGeometryIsNamedAndNothingIsWritten) {
    struct Case {
        const char* contents;  // nullptr: no file
        const char* fault;
    } cases[] = {{nullptr, "B:GEOMETRY.DAT: file not found"},
                 {"NAME\nDATE\n 2 3", "B:GEOMETRY.DAT"}};
    for (const Case& c : cases) {
        Folder f;
        if (c.contents) std::ofstream(f.root / "B" / "GEOMETRY.DAT") << c.contents;
        for (bool report : {false, true}) {
            try {
                std::ostringstream notes;
                write_pictures(f.cfg, {report, {}}, notes);
                ADD_FAILURE() << "no error for " << (c.contents ? c.contents : "no file");
            } catch (const DataError& e) {
                EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
            }
        }
        EXPECT_FALSE(fs::exists(f.root / "drawings"));
        EXPECT_FALSE(fs::exists(f.root / "report.html"));
    }
}

// Two members from the beam of the fixture, so that the files hold at least two.
Geometry two_member_frame(const Config& cfg) {
    Geometry g = test::fixed_beam().geometry;
    g.members.push_back(g.members[0]);
    g.joints.push_back({3, 3});
    g.members[1].jk = 3;
    g.other = {{float(test::kInertia), float(test::kArea)}};
    derive(g, cfg);
    return g;
}

TEST(DrawingProgram, AFrameWithoutResultsGetsItsFrameAndAReport) {
    Folder f;
    write_geometry(geometry_file(f.cfg), two_member_frame(f.cfg));
    std::ostringstream drawn, reported;
    const auto pictures = write_pictures(f.cfg, {false, {}}, drawn);
    EXPECT_EQ(drawn.str(), "KALDEXDW: no load case is analysed: only the frame is written\n");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0], f.root / "drawings" / "frame.svg");
    const auto written = write_pictures(f.cfg, {true, {}}, reported);
    EXPECT_EQ(reported.str(),
              "KALDEXDW: no load case is analysed: only the frame and the model tables are "
              "written\n");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], f.root / "report.html");
    std::ifstream in(written[0]);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("Dead Load (DEAD): not analysed"), std::string::npos);
    EXPECT_NE(html.find("No load case has been analysed"), std::string::npos);
    EXPECT_NE(html.find("id=\"members\""), std::string::npos);
}

// Results of the analyses beside the chain whose inputs have changed since are left out of the
// pictures and the report, and each is named with what to run, as the export names them: their
// absence alone would read as never computed.
TEST(DrawingProgram, StaleResultsAreLeftOutWithALineEach) {
    Folder f;
    Geometry g = two_member_frame(f.cfg);
    write_geometry(geometry_file(f.cfg), g);
    const nlohmann::json body = {{"combinations", nlohmann::json::array()}};
    save_result(f.cfg, second_order_file(f.cfg), body, input_fingerprint(analysis_inputs(f.cfg)));
    save_result(f.cfg, modes_file(f.cfg), body, input_fingerprint(analysis_inputs(f.cfg)));
    save_result(f.cfg, design_file(f.cfg), body, input_fingerprint(design_inputs(f.cfg)));
    g.joints[2] = {4, 3};
    derive(g, f.cfg);
    write_geometry(geometry_file(f.cfg), g);
    const std::string lines[] = {
        "KALDEXDW: natural modes left out: B:MODES.DAT is stale (B:GEOMETRY.DAT changed); run "
        "kaldex modes again\n",
        "KALDEXDW: second order left out: B:SECORDER.DAT is stale (B:GEOMETRY.DAT changed); run "
        "kaldex analyse --second-order again\n",
        "KALDEXDW: design left out: B:DESIGN.DAT is stale (B:GEOMETRY.DAT changed); run kaldex "
        "design again\n"};
    for (bool report : {false, true}) {
        std::ostringstream notes;
        write_pictures(f.cfg, {report, {}}, notes);
        for (const std::string& line : lines)
            EXPECT_NE(notes.str().find(line), std::string::npos) << notes.str();
    }
}

// The report's head says which analyses it shows: first order always, the second order (with its
// stiffness) when its results are current.
TEST(DrawingProgram, TheReportHeadNamesEveryAnalysisItShows) {
    Folder f;
    write_geometry(geometry_file(f.cfg), two_member_frame(f.cfg));
    const auto head = [&] {
        std::ostringstream notes;
        std::ifstream in(write_pictures(f.cfg, {true, {}}, notes).back());
        const std::string html((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        const std::size_t at = html.find("Analysis: ");
        return at == std::string::npos ? std::string() : html.substr(at, html.find('.', at) - at);
    };
    EXPECT_EQ(head(), "Analysis: first order, sections as entered");
    save_result(f.cfg, second_order_file(f.cfg),
                {{"stiffness", "aci"}, {"notional", 0}, {"combinations", nlohmann::json::array()}},
                input_fingerprint(analysis_inputs(f.cfg)));
    EXPECT_EQ(head(),
              "Analysis: first order, sections as entered; second order of the load "
              "combinations (stiffness aci)");
}

}  // namespace
}  // namespace kaldex::drawings
