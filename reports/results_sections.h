#pragma once
// The result sections of the printed results report, each a list that runs over as many pages
// as it needs: joint loads, fixed-end actions, displacements, end-actions, support actions.
#include <vector>

#include "common/loads.h"
#include "common/results.h"
#include "results_data.h"
#include "results_pages.h"

namespace kaldex::reports {

void print_joint_loads(ResultsPages& pages, const std::vector<JointLoad>& loads);
// Only the members that carry member loads (loaded[m] for member m) are listed.
void print_fixed_end_actions(ResultsPages& pages, const ReportGeometry& g, const FixedEndFile& fea,
                             const std::vector<bool>& loaded);
void print_displacements(ResultsPages& pages, const ReportGeometry& g, const ResultsFile& r,
                         float factor);
void print_end_actions(ResultsPages& pages, const ReportGeometry& g, const ResultsFile& r);
// Support actions of the restrained joints, in joint-number order.
void print_support_actions(ResultsPages& pages, const ReportGeometry& g, const ResultsFile& r);

}  // namespace kaldex::reports
