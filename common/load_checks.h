#pragma once
// What the loads of one case must satisfy before they are stored: the limits of the load files
// and the rules the load screens apply (members that may share a group, the records a group of
// horizontal, vertical or inclined members produces, positions within the projected length).
// Pure functions over the model; faults name their place as a path ("loads.DEAD.records[2]").
#include <string>
#include <vector>

#include "frame_checks.h"
#include "geometry.h"
#include "loads.h"

namespace kaldex {

// The loads of case `case_index` against the frame `g`, whose derived values (lengths,
// cosines) must be in place. `path` is where the case stands in the model ("loads.DEAD").
std::vector<ModelFault> load_faults(const Geometry& g, int case_index, const LoadFile& lf,
                                    const std::string& path);

// The loaded-member list of PUNT.DAT: absolute member numbers in the order they first appear.
std::vector<int> loaded_members(const LoadFile& lf);

}  // namespace kaldex
