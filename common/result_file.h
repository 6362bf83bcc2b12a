#pragma once
// The derived results of the analyses beside the chain (second order, vibration, design): one
// JSON document per analysis on the data drive, saved as a set of derived files (recorded in
// B:DERIVED.SUM like the chain's results) and carrying the fingerprint of every input it came
// from: the length and sum of each input file as it was read. A result whose fingerprint differs
// from the inputs as they are now is stale, whoever changed them (an entry screen, EMENU, an
// import), and is never read as current.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "config.h"
#include "derived_files.h"
#include "files.h"

namespace kaldex {

struct InputFile {
    std::string name;  // as the user sees it: "B:GEOMETRY.DAT"
    bool present = false;
    SavedContents contents;  // length and sum (zero when missing)
};
using InputFingerprint = std::vector<InputFile>;

// The inputs of every analysis: the geometry, each case's load and point files, ENVELOPE.INF
// (the combinations and the design data) and B:SETTINGS.DAT. An analysis that also reads
// results (the design reads the first- and second-order results) adds those files.
std::vector<ProjectFile> analysis_inputs(const Config& cfg);
// Reads each file (a missing one counts as missing, not as a fault).
InputFingerprint input_fingerprint(const std::vector<ProjectFile>& files);

enum class ResultState { missing, stale, current };
struct StoredResult {
    ResultState state = ResultState::missing;
    nlohmann::json body;  // the document (without its fingerprint) when current
    std::string why;      // for a stale one: the first input that changed, "B:DEADLOAD.DAT changed"
};

// Saves the document with its fingerprint (member "inputs") in place of the file, as one set of
// derived files. Throws WriteError.
void save_result(const Config& cfg, const ProjectFile& file, const nlohmann::json& body,
                 const InputFingerprint& inputs);
// Reads the stored result and judges it against the inputs as they are now. A file the record
// of derived files does not vouch for, or that is not a result document, is a DataError naming
// it; a missing or empty file is `missing`.
StoredResult read_result(const ProjectFile& file, const InputFingerprint& now);
// What a reader says of a result it leaves out for being stale: the result ("second order") and
// the command that brings it up to date ("kaldex analyse --second-order").
struct ResultUse {
    std::string_view what;
    std::string_view rerun;
};
inline constexpr ResultUse kSecondOrderUse{"second order", "kaldex analyse --second-order"};
inline constexpr ResultUse kModesUse{"natural modes", "kaldex modes"};
inline constexpr ResultUse kDesignUse{"design", "kaldex design"};
// The document of a current result, or null. A stale one is left out with one line on `notes`,
// so that nobody takes its absence for a result never computed: "KALDEXXP: second order left
// out: B:SECORDER.DAT is stale (B:DEADLOAD.DAT changed); run kaldex analyse --second-order
// again". A missing one is left out without a word.
nlohmann::json current_result(std::string_view reader, const ProjectFile& file,
                              const InputFingerprint& now, const ResultUse& use,
                              std::ostream& notes);
// The same, judged against the inputs the result itself lists, as they are now: for a reader
// that does not know which files the analysis read (the collection of a parametric study).
StoredResult read_result(const Config& cfg, const ProjectFile& file);

}  // namespace kaldex
