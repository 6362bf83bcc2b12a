/*
 * Writes a complete gable project into a new temporary folder and runs the analysis and the load
 * integration on it in this process. The frame and its three load cases are first built in memory,
 * then written with the configuration, the envelope data and the combinations. Each later step
 * works on the folder the earlier ones filled, so their order matters. The folder lives as long as
 * the object.
 */
#include "drawings/tests/gable_fixture.h"

#include <fstream>
#include <random>

#include "common/envelope_files.h"
#include "common/printer.h"
#include "common/program.h"
#include "envelope/load_integration.h"
#include "fixtures/frame_builder.h"
#include "fixtures/in_process_chain.h"
#include "fixtures/null_console.h"

namespace kaldex::drawings::test {

namespace {

namespace fs = std::filesystem;

frames::FrameProject gable(const Config& cfg) {
    frames::FrameProject p;
    Geometry& g = p.geometry;
    g.name = "GABLE WITH MEZZANINE";
    g.date = "2 JANUARY 2027";
    g.e = 250000;
    g.alpha = 1e-5f;
    g.joints = {{0, 0},  {0, 3},  {0, 6},  {5, 8},  {10, 6},
                {15, 8}, {20, 6}, {20, 0}, {10, 0}, {10, 3}};
    g.rectangular = {{30, 60}, {30, 50}, {25, 50}};
    const int ends[10][3] = {{1, 2, 1}, {2, 3, 1}, {3, 4, 2},  {4, 5, 2},  {5, 6, 2},
                             {6, 7, 2}, {7, 8, 1}, {9, 10, 1}, {10, 5, 1}, {2, 10, 3}};
    for (const auto& e : ends) {
        Member m;
        m.jj = e[0];
        m.jk = e[1];
        m.section = e[2];
        g.members.push_back(m);
    }
    g.restraints = {{1, {1, 1, 1}}, {8, {1, 1, 1}}, {9, {1, 1, 1}}};
    // Called once joints, sections, member ends and restraints are in place; the code above sets
    // no member lengths or direction cosines.
    derive(g, cfg);

    LoadFile dead;
    dead.iv = dead.ih = 1;
    // The load runs over 0 to 5, the horizontal extent of one rafter, not its sloping length of
    // √29 = 5.39 m.
    LoadGroupRecord rafters = frames::vertical_record({{2000, 2000, 0, 5}});
    rafters.members = {3, 4, 5, 6};
    LoadGroupRecord rafters_h = frames::horizontal_record({});
    rafters_h.members = rafters.members;
    dead.records = {rafters, rafters_h};
    p.cases[1] = dead;

    LoadFile live;
    live.iv = 1;
    LoadGroupRecord mezzanine = frames::vertical_record({{1500, 1500, 0, 10}}, {{5, 3000}});
    mezzanine.members = {10};
    live.records = {mezzanine};
    p.cases[2] = live;

    LoadFile wind;
    wind.joints = {{3, 800, 0, 0}, {7, 400, 0, 0}};
    p.cases[3] = wind;
    return p;
}

}  // namespace

GableProject::GableProject() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("kaldex-gable-" + std::to_string(rd()));
    fs::create_directories(root_ / "B");
    std::ofstream(root_ / "KALDEX.INF", std::ios::binary) << delivered_config('B', 1);
    const ConfigFile file = ConfigFile::load(root_);
    cfg_ = startup(root_, file);
    frames::write_project(cfg_, gable(cfg_));
    write_envelope_data(cfg_, {210, 4200, 5, 25, 'D'});
    const EnvelopeRecord combinations[] = {
        {1.4f, 1.7f, 0, 0, 0, 0}, {1.05f, 1.275f, 1.275f, 0, 0, 0}, {0.9f, 0, 1.3f, 0, 0, 0}};
    // Combinations C1 to C3 go to records 2 to 4.
    for (int i = 0; i < 3; ++i) write_envelope_record(cfg_, i + 2, combinations[i]);
    frames::analyse_in_process(cfg_, file);
    NullConsole console;
    CapturePrinter printer;
    Environment env{cfg_, file, console, printer, {}};
    envelope::load_integration(env);
}

GableProject::~GableProject() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    fs::remove_all(root_, ec);
}

}  // namespace kaldex::drawings::test
