#pragma once
// Every picture of a project and the report, computed from the project's data: the frame,
// per analysed case its loads, deflected shape, moment, shear and axial diagrams and
// reactions, and the envelopes of the combinations. Pure: the caller reads and writes.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/loads.h"
#include "common/project_results.h"
#include "drawings/html_report.h"

namespace kaldex::drawings {

struct DrawingFile {
    std::string name;  // "frame.svg", "moment-DEAD.svg"
    std::string caption;
    std::string text;
};

struct ProjectPictures {
    UnitChoice units = UnitChoice::project;  // what the values are shown in
    DrawingFile frame;
    std::vector<std::vector<DrawingFile>> cases;  // parallel to ProjectResults::cases
    std::vector<DrawingFile> envelopes;           // empty without usable combinations
    std::vector<Combination> combinations;
    std::vector<EnvelopeMember> envelope_members;
    std::vector<post::EquilibriumCheck> equilibrium;  // parallel to cases
    std::vector<DrawingFile> modes;                   // mode-N.svg of a current B:MODES.DAT
    std::vector<DrawingFile> second_order;            // of a current B:SECORDER.DAT
    std::vector<DrawingFile> aci_design;              // interaction-N.svg of a current B:DESIGN.DAT
    std::vector<const DrawingFile*> all() const;
};

ProjectPictures project_pictures(const ProjectResults& p, const CaseLoadFiles& loads,
                                 UnitChoice units = UnitChoice::project);

// The report of the pictures' project: `loads` as entered (every case that has them), the head
// and the design results computed by the caller.
ReportContent report_content(const ProjectResults& p, const ProjectPictures& pictures,
                             const CaseLoadFiles& loads, ReportHead head, DesignResults design);

}  // namespace kaldex::drawings
