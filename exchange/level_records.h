#pragma once
// A level member entered right to left (direction cosine -1) is level to whoever draws it, but
// the load screens class it as inclined and write its vertical-load record followed by an empty
// horizontal-load one. A model need not give that empty record: it is added here, where the
// screens would have written it, so that the load files are the screens' own.
#include <cstddef>
#include <string>
#include <vector>

#include "common/frame_checks.h"
#include "common/geometry.h"
#include "common/loads.h"

namespace kaldex {

struct LevelRecords {
    LoadFile file;                   // the case's loads with the records the screens would add
    std::vector<std::size_t> model;  // record k of `file` is record model[k] of the model
    std::vector<ModelFault> faults;  // a level member given a horizontal-load record alone
};

// For a mechanical case of the frame `g` (derived); `path` is the case's place ("loads.DEAD").
LevelRecords with_level_records(const Geometry& g, const LoadFile& lf, const std::string& path);

// A fault of `file`'s records named by its place in the model.
ModelFault in_the_model(const ModelFault& f, const LevelRecords& r, const std::string& path);

}  // namespace kaldex
