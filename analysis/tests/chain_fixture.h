#pragma once
// Running the analysis chain in a temporary project folder, and the results expected for the
// shared portal (testkit/portal: an independent double-precision solution).
#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/results.h"
#include "testkit/test_data.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::test {

// Runs one program of the chain on a fresh virtual terminal; returns what it handed over to.
struct ProgramRun {
    std::string next;
    std::string screen;
    std::string transcript;
    int bells = 0;
};
ProgramRun run_program_fn(ProgramFunction fn, const ProjectFolder& folder);

// Runs KALDEXMX and the programs it chains to, as long as they chain within the four.
std::vector<ProgramRun> run_chain(const ProjectFolder& folder);

// An expected value and half a unit of its last printed digit (some are printed with few).
struct Expected {
    double value = 0, half_unit = 0;
};
// Expected results per case code: joint displacements (3 per joint), member end-actions (6 per
// member), reactions (3 per joint).
struct ExpectedCase {
    std::vector<std::vector<Expected>> joints, members, reactions;
};
std::map<std::string, ExpectedCase> portal_expected();

}  // namespace kaldex::test
