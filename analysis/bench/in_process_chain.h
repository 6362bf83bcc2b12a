#pragma once
// The analysis chain run inside the calling process on a project folder, as the four programs
// would run it one after the other: for benchmarks and tests that need an analysed project and
// do not time the programs' start-up.
#include "common/config.h"

namespace kaldex::frames {

void analyse_in_process(const Config& cfg, const ConfigFile& file);

}  // namespace kaldex::frames
