#pragma once
// Everything the pictures and the report are made from, read from a project's files in one go
// before anything is drawn: the stored results, the loads as entered, the inputs of the
// envelope design, and the head of the report (version, checksum of the input files).
#include "common/config.h"
#include "common/project_results.h"
#include "drawings/design_results.h"
#include "drawings/html_report.h"

namespace kaldex::drawings {

struct ProjectInputs {
    ProjectResults results;
    CaseLoadFiles loads;  // every case whose loads were entered
    ReportHead head;
    DesignFiles design;
};

// A damaged file is a DataError naming it.
ProjectInputs read_project_inputs(const Config& cfg);

}  // namespace kaldex::drawings
