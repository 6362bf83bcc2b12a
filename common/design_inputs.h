#pragma once
// The inputs of the design's result B:DESIGN.DAT: those of every analysis, the first-order
// results of each case and the second-order results it reads. The design fingerprints its
// result with them, and every reader of the result judges it against them.
#include <vector>

#include "load_cases.h"
#include "project_files.h"
#include "result_file.h"

namespace kaldex {

inline std::vector<ProjectFile> design_inputs(const Config& cfg) {
    std::vector<ProjectFile> files = analysis_inputs(cfg);
    for (int c = 1; c <= kCases; ++c) files.push_back(solu_file(cfg, c));
    files.push_back(second_order_file(cfg));
    return files;
}

}  // namespace kaldex
