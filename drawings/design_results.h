#pragma once
// The envelope report's design for the report, computed by the envelope program's own
// functions from the same files (ENVELOPE.INF, EQUIV.DAT and the cases' results), so that its
// numbers are the printed ones. Pure: the caller reads the files.
#include <vector>

#include "common/envelope_files.h"
#include "common/project_results.h"
#include "drawings/html_report.h"

namespace kaldex::drawings {

struct DesignFiles {
    bool envelope_data = false;  // ENVELOPE.INF holds data
    bool station_loads = false;  // EQUIV.DAT is there (the load integration has run)
    EnvelopeData data;
    std::vector<EnvelopeRecord> combinations;  // records 2..31
    EnvelopeRecord case_flags{};               // record 32
    std::vector<float> equiv;                  // per member kEquivValues values
};

DesignResults design_results(const ProjectResults& p, const DesignFiles& f);

}  // namespace kaldex::drawings
