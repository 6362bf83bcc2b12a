/*
 * Fills a project folder with KALDEX.INF and the data files of a portal, a stored set or a
 * generated frame. The copies go straight into subfolder B, while the tall frame is written
 * through the Config that write_config returns.
 */
#include "tests/interruption_frames.h"

#include "common/files.h"
#include "testkit/test_data.h"
#include "tests/interruption_harness.h"

namespace kaldex::interruption {

Config write_config(const std::filesystem::path& root) {
    write_bytes(root / "KALDEX.INF", delivered_config('B', 1));
    return startup(root);
}

void copy_data_set(const std::filesystem::path& root, const std::string& set) {
    const std::filesystem::path from =
        std::filesystem::path(KALDEX_SOURCE_DIR) / "tests/interruption" / set;
    for (const auto& e : std::filesystem::directory_iterator(from)) {
        // The set must be a flat folder, since each entry is read as a file and lands directly in
        // B under its own name.
        write_bytes(root / "B" / e.path().filename(), read_bytes(e.path()));
    }
}

void copy_portal(const std::filesystem::path& root) {
    for (const std::string& name : test::portal_files())
        write_bytes(root / "B" / name, test::portal_file(name));
}

frames::GridFrame tall_frame() {
    frames::GridFrame layout;
    layout.joints_per_level = 32;
    layout.levels = 12;
    layout.braces = 0;
    return layout;
}

void write_tall_frame_project(const std::filesystem::path& root) {
    const Config cfg = write_config(root);
    frames::write_project(cfg, frames::grid_frame(tall_frame(), cfg));
}

}  // namespace kaldex::interruption
