#pragma once
// Project folders for the interruption tests: the small frames kept in tests/interruption/,
// and a tall frame made here that is large enough for the analysis chain to work out of core
// (its band does not fit the band area, so the factor is moved through BANDFACT.DAT row by row).
#include <filesystem>
#include <string>

#include "common/config.h"
#include "common/geometry.h"

namespace kaldex::interruption {

// KALDEX.INF as delivered (drive B, metric, every case flag and option set) in the folder.
Config write_config(const std::filesystem::path& root);
// Copies the files of tests/interruption/<set>/ to drive B of the folder.
void copy_data_set(const std::filesystem::path& root, const std::string& set);

// Twelve floors of 32 joints, 5 m apart and 3.5 m high; columns between the floors, beams
// along every floor above the ground, whose joints are fixed. Member ends differ by up to 32,
// the most the verifier allows: NB = 99, NF = 1056, so the band area holds 99 rows only.
Geometry tall_frame(const Config& cfg);
// The tall frame on drive B with loads in every case but EART (beams loaded in DEAD, LIVE
// and TEMP, the windward columns in WIND, joint loads in LIVE, WIND and SISM), the result files
// empty, no BANDFACT.DAT and VECINDEX.DAT empty: as the analysis finds a frame just entered.
void write_tall_frame_project(const std::filesystem::path& root);

}  // namespace kaldex::interruption
