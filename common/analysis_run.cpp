/*
 * Turns the outcome of a run for each load case into lines of text and back, the reader accepting
 * a text only when writing its parsed outcomes again gives the same bytes.
 */
#include "common/analysis_run.h"

#include <sstream>

#include "common/derived_files.h"
#include "common/errors.h"
#include "common/file_limits.h"

namespace kaldex {

namespace {

// Indexed by the value of RunOutcome, so the order must follow the enum: word 2, NONE, stands for
// no_results.
constexpr std::array<const char*, 3> kOutcomeWords = {"UNTOUCHED", "RESULTS", "NONE"};

// Two words per case, each far shorter than a number's allowance.
constexpr std::uintmax_t kRunRecordLimit = text_file_limit(2 * kCases);

}  // namespace

std::string analysis_run_text(const AnalysisRun& run) {
    std::string text;
    for (int c = 1; c <= kCases; ++c) {
        text += std::string(kCaseCodes[c]) + " " +
                kOutcomeWords[static_cast<std::size_t>(run[static_cast<std::size_t>(c)])] + "\n";
    }
    return text;
}

std::optional<AnalysisRun> read_analysis_run(const ProjectFile& f) {
    if (!holds_data(f)) return std::nullopt;
    check_size_within(f, kRunRecordLimit);
    const std::string text = read_file(f);
    check_derived(f.path, f.display, text);
    std::istringstream in(text);
    AnalysisRun run{};
    for (int c = 1; c <= kCases; ++c) {
        std::string code, outcome;
        in >> code >> outcome;
        std::size_t k = 0;
        while (k < kOutcomeWords.size() && outcome != kOutcomeWords[k]) ++k;
        // Leaving early keeps the remaining cases at untouched; the comparison below then fails,
        // because a text the writer produced would have parsed to the end.
        if (code != kCaseCodes[c] || k == kOutcomeWords.size()) break;
        run[static_cast<std::size_t>(c)] = static_cast<RunOutcome>(k);
    }
    // Only the exact text of some record is a record.
    if (analysis_run_text(run) != text) {
        throw DataError(f.display + ": damaged record of the last analysis");
    }
    return run;
}

}  // namespace kaldex
