/*
 * Builds a project in a temporary folder of its own and analyses it there, so that tests read real
 * files. Both constructors create the folder, fill it, load the configuration and end in finish(),
 * which enters the combinations before running the chain; the destructor removes the folder.
 */
#include "second_order/tests/project_fixture.h"

#include <fstream>
#include <random>

#include "fixtures/in_process_chain.h"
#include "testkit/test_data.h"

namespace kaldex::second_order::testing {

namespace {

namespace fs = std::filesystem;

// The random number keeps tests that run side by side out of each other's folders. Drive B is a
// subfolder, with KALDEX.INF beside it.
fs::path fresh_folder(int unit_system) {
    std::random_device rd;
    const fs::path p = fs::temp_directory_path() / ("kaldex-so-" + std::to_string(rd()));
    fs::create_directories(p / "B");
    std::ofstream(p / "KALDEX.INF", std::ios::binary) << delivered_config('B', unit_system);
    return p;
}

}  // namespace

AnalysedProject::AnalysedProject(int unit_system, const frames::FrameProject& project,
                                 const std::vector<EnvelopeRecord>& combinations)
    : root_(fresh_folder(unit_system)) {
    cfg_ = startup(root_, ConfigFile::load(root_));
    // A copy, because derive() works on the geometry and the caller's project is const.
    frames::FrameProject p = project;
    derive(p.geometry, cfg_);
    frames::write_project(cfg_, p);
    finish(combinations);
}

AnalysedProject::AnalysedProject(const std::vector<EnvelopeRecord>& combinations)
    : root_(fresh_folder(1)) {
    const std::string drive = std::string(test::kPortal) + "B/";
    for (const std::string& name : test::portal_files()) {
        std::ofstream(root_ / "B" / name, std::ios::binary) << test::source_data(drive + name);
    }
    // Overwrites the configuration fresh_folder() wrote, so the portal's own settings hold. It
    // must come before the load below.
    std::ofstream(root_ / "KALDEX.INF", std::ios::binary)
        << test::source_data(std::string(test::kPortal) + "KALDEX.INF");
    cfg_ = startup(root_, ConfigFile::load(root_));
    finish(combinations);
}

void AnalysedProject::finish(const std::vector<EnvelopeRecord>& combinations) {
    for (std::size_t i = 0; i < combinations.size(); ++i) {
        write_envelope_record(cfg_, kFirstCombinationRecord + static_cast<int>(i), combinations[i]);
    }
    frames::analyse_in_process(cfg_, ConfigFile::load(root_));
}

AnalysedProject::~AnalysedProject() {
    // With an error code remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

}  // namespace kaldex::second_order::testing
