#pragma once
// Project folders for the interruption tests: the shared portal, the small frames kept in
// tests/interruption/, and a tall frame from the bench's frame builder that is large enough for
// the analysis chain to work out of core (its band does not fit the band area, so the factor is
// moved through BANDFACT.DAT row by row).
#include <filesystem>
#include <string>

#include "common/config.h"
#include "fixtures/frame_builder.h"

namespace kaldex::interruption {

// KALDEX.INF as delivered (drive B, metric, every case flag and option set) in the folder.
Config write_config(const std::filesystem::path& root);
// Copies the files of tests/interruption/<set>/ to drive B of the folder.
void copy_data_set(const std::filesystem::path& root, const std::string& set);
// Copies the drive of the shared portal (testkit/portal) to drive B of the folder.
void copy_portal(const std::filesystem::path& root);

// Twelve levels of 32 joints, 5 m apart and 3.5 m high, the ground level fixed; columns between
// the levels and beams along every level above the ground (the frame builder's grid, without
// braces), some beams pinned at one end. Member ends differ by up to 32, the most the verifier
// allows: NB = 99, NF = 1056, so the band area holds 99 rows only.
frames::GridFrame tall_frame();
// The tall frame on drive B with the frame builder's loads in every case, the result files
// empty, no BANDFACT.DAT and VECINDEX.DAT empty: as the analysis finds a frame just entered.
void write_tall_frame_project(const std::filesystem::path& root);

}  // namespace kaldex::interruption
