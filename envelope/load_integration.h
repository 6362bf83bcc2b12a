#pragma once
// KALDEXIN: the station loads of every member for every case with load data, in metric units,
// stored in the case slots of EQUIV.DAT; record 32 of ENVELOPE.INF tells which cases have data.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/geometry.h"
#include "common/loads.h"
#include "common/program.h"
#include "envelope/member_block.h"
#include "envelope/record_lumping.h"
#include "envelope/station_loads.h"
#include "envelope/unit_factors.h"

namespace kaldex::envelope {

// Station loads of the cases lumped in this run (index 1..6; absent: slot left as it was).
using CaseStationLoads = std::array<std::optional<std::vector<StationLoads>>, kCases + 1>;
// Rewrites records 1..NM of EQUIV.DAT with the slots of the lumped cases.
void write_station_loads(const Config& cfg, int nm, const CaseStationLoads& cases);

ProgramName load_integration(Environment& env);

}  // namespace kaldex::envelope
