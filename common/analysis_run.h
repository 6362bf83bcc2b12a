#pragma once
// B:ANALYSIS.RUN: the record the analysis chain leaves of its last complete run, saved by its
// last step in the same set as the results it puts in place: which cases got new results,
// which were emptied and which were left alone. A caller that removes the record before it
// starts the chain (kaldex analyse) tells from it a run that finished from one that stopped,
// and a re-run from no run, though a re-run gives the same bytes. It tells what the last run
// did, not what the result files hold now: a later change of the geometry or of the loads
// empties results without a run.
#include <array>
#include <optional>
#include <string>

#include "files.h"
#include "load_cases.h"

namespace kaldex {

// What the run did with one load case's results.
enum class RunOutcome {
    untouched,   // not flagged: its results stayed as they were
    results,     // new results
    no_results,  // flagged without loads to work (no loads, a zero thermal coefficient): emptied
};

// Index 1..6.
using AnalysisRun = std::array<RunOutcome, kCases + 1>;

// One line per case: "DEAD RESULTS", "LIVE NONE", "WIND UNTOUCHED", ...
std::string analysis_run_text(const AnalysisRun& run);
// The record as stored, checked against the record of derived files; nothing when there is no
// record (no file or an empty one). A damaged record is a DataError naming it.
std::optional<AnalysisRun> read_analysis_run(const ProjectFile& f);

}  // namespace kaldex
