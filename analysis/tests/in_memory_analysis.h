#pragma once
// The whole analysis of a frame in memory, with no files or screens: the whole band in the
// window, the same functions as the programs use. The closed-form checks run on it, and the
// chain's files are compared with it.
#include <array>
#include <optional>
#include <vector>

#include "analysis/load_vector.h"
#include "common/geometry.h"
#include "common/loads.h"
#include "common/results.h"

namespace kaldex::test {

struct InMemoryCase {
    analysis::CaseActions actions;  // by freedom
    std::vector<float> solution;    // 3*NJ values in equation order
    ResultsFile results;
};
struct InMemoryAnalysis {
    std::vector<int> equation;
    std::vector<float> factor;  // NF rows of NB values
    long singular_row = 0;
    std::array<std::optional<InMemoryCase>, 7> cases;  // case 1..6
};

InMemoryAnalysis analyse_in_memory(const Geometry& g, float units_factor,
                                   const std::array<std::optional<LoadFile>, 7>& cases);

// A geometry of joints, members (end joints, section area and inertia, releases) and
// restraints, with its derived values, for small closed-form frames. Metric units.
struct SmallMember {
    int jj, jk;
    float area, inertia;
    int release_j = 0, release_k = 0;
};
Geometry small_frame(const std::vector<Joint>& joints, const std::vector<SmallMember>& members,
                     const std::vector<Restraint>& restraints, float e = 250000);

}  // namespace kaldex::test
