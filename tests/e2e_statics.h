#pragma once
// Checks of printed analysis results against the mechanics of the frame, in double precision
// and independently of the analysis programs: each member in equilibrium under its end-actions
// and loads, each joint in equilibrium, end-actions that follow from the end displacements
// (elongation EA/L, slope-deflection moments), and the reactions' totals against the loads.
// Each check returns one line per fault found.
#include <string>
#include <vector>

#include "e2e_frame.h"
#include "e2e_report.h"

namespace kaldex::test {

std::vector<std::string> member_equilibrium(const frame::Case& c, const CaseReport& r);
std::vector<std::string> joint_equilibrium(const frame::Case& c, const CaseReport& r);
std::vector<std::string> compatibility(const CaseReport& r);
std::vector<std::string> reaction_totals(const frame::Case& c, const CaseReport& r);

}  // namespace kaldex::test
