#pragma once
// Everything a post-processor needs from a project, gathered into plain data: the frame, the
// units, per analysed case its joint loads, its member loads in member axes and its stored
// results, and the load combinations of ENVELOPE.INF. Read once; nothing here writes.
#include <array>
#include <string>
#include <vector>

#include "config.h"
#include "envelope_files.h"
#include "geometry.h"
#include "loads.h"
#include "member_loads.h"
#include "results.h"

namespace kaldex {

// One analysed load case.
struct CaseResults {
    int case_index = 0;                  // 1..6 (DEAD .. EART)
    std::vector<JointLoad> joint_loads;  // as stored: global axes, V positive upward
    // The member-load records of LOAD.DAT as stored, in file order: user units, positions and
    // intensities along the record's own projection (horizontal or vertical), members signed
    // (a negative entry is mirrored). What member_loads turned onto member axes.
    std::vector<LoadGroupRecord> load_records;
    std::vector<MemberLoads> member_loads;  // member m at index m-1, member axes
    ResultsFile results;                    // SOLU.DAT final form, signs as stored
};

// A case that is left out, and why ("not analysed", "thermal coefficient is zero", ...).
struct CaseAbsence {
    int case_index = 0;
    std::string reason;
};

struct ProjectResults {
    Geometry geometry;  // as stored, derived values included
    UnitSystem units = UnitSystem::metric;
    // Young's modulus per square length unit (the file's value times the units factor), the
    // value the analysis multiplies areas and inertias by.
    float e = 0;
    std::vector<CaseResults> cases;         // analysed cases, in case order
    std::vector<CaseAbsence> absent;        // the other cases, in case order
    std::vector<Combination> combinations;  // combinations with a non-zero factor, file order
    // The limit angle of the envelope design data (degrees; 0 without ENVELOPE.INF): members
    // within it of the horizontal are the beams the envelope report designs.
    float limit_angle = 0;
    const CaseResults* find_case(int case_index) const;
};

// Reads GEOMETRY.DAT, the load and result files of every case and ENVELOPE.INF. A case counts
// as analysed when its SOLU.DAT holds the final form and its LOAD.DAT is there. A damaged file
// is a DataError naming it.
ProjectResults read_project_results(const Config& cfg);

// Would this combination use only analysed cases? (Combinations naming a case without results
// are left out of the combined tables.)
bool combination_usable(const Combination& c, const ProjectResults& p);

}  // namespace kaldex
