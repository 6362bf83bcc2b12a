#pragma once
// New joints inserted among the old ones: the old joints move up around the chosen numbers, and
// everything that names an old joint (members, restraints, coordinates, joint loads) follows.
#include <optional>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/file_set.h"
#include "common/geometry.h"

namespace kaldex::geometry {

struct JointRenumbering {
    std::vector<int>
        new_number;            // new_number[j]: the number old joint j now carries (index 0 unused)
    std::vector<bool> is_new;  // is_new[n]: joint n is one of the added joints (index 0 unused)
};

// Gives the new joints exactly the chosen numbers (each 1..NJ, all different; NJ = old_joints +
// their count). Members 1..old_members and restraint records 1..old_restraints are renumbered;
// the joint table grows to NJ, the old coordinates moving to their joints' new numbers and the
// new joints standing at the origin until they are entered.
JointRenumbering renumber_joints(Geometry& g, int old_joints, int old_members, int old_restraints,
                                 std::vector<int> chosen);

// The text of a case's load file with every joint-load entry renumbered, everything else as it
// was; std::nullopt when the file is empty or missing (nothing to rewrite). The file is read
// against the old frame (old_joints joints, old_members members).
std::optional<std::string> renumbered_load_text(const ProjectFile& f, bool temperature,
                                                int old_joints, int old_members,
                                                const JointRenumbering& r);

// Rewrites the load file of every case whose file is not empty. All files are read and checked
// before the first one is replaced, so that a damaged file stops the rewrite with nothing
// changed; each file is then replaced through the case's LOAD.BAK in one step.
struct PendingLoadRewrite {
    int case_index = 0;
    std::string text;
};
std::vector<PendingLoadRewrite> prepare_load_rewrites(const Config& cfg, int old_joints,
                                                      int old_members, const JointRenumbering& r);
// Each renumbered load file is written to its case's LOAD.BAK and joins the set of changes that
// also replaces the geometry, so the joint numbers of loads and frame always agree.
void add_load_rewrites(FileSet& set, const Config& cfg,
                       const std::vector<PendingLoadRewrite>& rewrites);

}  // namespace kaldex::geometry
