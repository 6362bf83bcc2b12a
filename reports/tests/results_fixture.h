#pragma once
// Small analysed projects for the results programs' tests, written with the foundation's own
// writers into a test project folder.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/geometry.h"
#include "common/loads.h"
#include "common/results.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::test {

// A portal with an inclined rafter: joints 1 (0,0), 2 (0,3), 3 (4,6), 4 (8,6), 5 (8,0);
// members 1-2, 2-3, 3-4 and 5-4; restraint records for joint 5 (fixed) then joint 1 (pinned).
Geometry portal_frame();
// A straight beam of `joints` joints, member m from joint m to m+1. The first `restrained`
// joints carry restraint records.
Geometry chain_frame(int joints, int restrained = 1);

// Derives the member values and writes GEOMETRY.DAT.
void write_frame(const ProjectFolder& p, Geometry g);

// One case's files; a part left empty gives an empty file.
struct CaseFiles {
    std::optional<LoadFile> loads;
    std::vector<int> loaded_members;
    std::optional<FixedEndFile> fixed_end;
    std::optional<ResultsFile> results;
};
void write_case(const ProjectFolder& p, int case_index, const CaseFiles& files);

// Results whose values tell the entry they belong to: joint j displaced X = j/100, member m
// carrying an axial force m at end J, joint j reacting with a horizontal force j.
ResultsFile numbered_results(int nj, int nm);
FixedEndFile zero_fixed_end(int nj, int nm);

// Report options of records 8 and 9 and the report case flags of records 88 to 93.
void set_report_options(ProjectFolder& p, bool load_data, bool fixed_end, bool displacements);
void report_only(ProjectFolder& p, std::initializer_list<int> cases);

// Expected pages in testdata, read like printed_lines() reads the printer.
std::vector<std::string> expected_lines(const std::string& testdata_name);

}  // namespace kaldex::test
