#pragma once
// The member-load blocks of the results report: one framed block per load record, numbered
// by group, with the record's members centred and its loads listed row by row.
#include <string>
#include <vector>

#include "common/loads.h"
#include "results_pages.h"

namespace kaldex::reports {

// The member list of a block, each member in four positions and a blank, centred on 79
// columns: one member starts at column 37, fifteen at column 2.
std::string centred_member_line(const std::vector<int>& members);

// Prints every record that carries loads (the temperature case: every record). Consecutive
// records that begin with the same member share a group number: the two records of an
// inclined group.
void print_member_loads(ResultsPages& pages, const std::vector<LoadGroupRecord>& records,
                        bool temperature, float alpha);

}  // namespace kaldex::reports
