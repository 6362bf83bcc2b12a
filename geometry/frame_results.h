#pragma once
// Everything the analysis worked out stands on the frame: a changed frame leaves no result,
// factor file or station load standing.
#include "common/config.h"
#include "common/file_set.h"

namespace kaldex::geometry {

// In the set that saves the changed geometry: every case's EMPO.DAT and SOLU.DAT emptied
// (where they hold anything), BANDFACT.DAT removed and VECINDEX.DAT emptied as for a new
// geometry, and EQUIV.DAT, lumped from the member lengths, removed (the envelope program then
// asks for the load integration again).
void drop_frame_results(FileSet& changes, const Config& cfg);

}  // namespace kaldex::geometry
