#pragma once
// The new results of a run of the analysis chain, kept beside the previous ones until the
// chain's last step puts them all in place at once: until then the reports read the previous
// complete results, and a chain stopped half-way (or stopped by a fault in its data) leaves
// them as they were.
//
// KALDEX06 stages each flagged case's new EMPO.DAT as DEADEMPO.STG, with a record of the run
// (ANALYSIS.STG: the flagged cases, whether each has results, and a fingerprint of every input
// file they were worked from); KALDEX07 adds the displacements in their text form
// (DEADSOLU.STG); KALDEX08 puts the final EMPO.DAT and SOLU.DAT of every flagged case in place
// and removes the staged files, in one set of changes. The staged files have plain project
// names, so the start-up of the next program leaves them alone; the record ties them to their
// inputs, so a staged file left by an earlier, stopped run is never taken for the current one.
#include <array>
#include <map>
#include <string>

#include "common/config.h"
#include "common/file_set.h"
#include "common/files.h"
#include "common/load_cases.h"

namespace kaldex::analysis {

// B:DEADEMPO.STG: the case's new EMPO.DAT, as it will be.
ProjectFile staged_fixed_end_file(const Config& cfg, int case_index);
// B:DEADSOLU.STG: the case's new displacements in their text form.
ProjectFile staged_displacement_file(const Config& cfg, int case_index);
// B:ANALYSIS.STG: the record of the run.
ProjectFile staging_record_file(const Config& cfg);

// What a run of the chain does with a case's results.
enum class StagedCase {
    untouched,   // not flagged: its results stay as they are
    results,     // flagged and worked: new results
    no_results,  // flagged without loads to work (no loads, or a zero thermal coefficient):
                 // its results are emptied
};

// Flagged cases of the analysis, index 1..6.
using AnalysisFlags = std::array<bool, kCases + 1>;
// The case flags of records 82 to 87.
AnalysisFlags analysis_flags(const ConfigFile& file);

class StagingRecord {
  public:
    // A record of a run starting now: the fingerprints of GEOMETRY.DAT and of the load and
    // point files of the flagged cases are taken at once.
    StagingRecord(const Config& cfg, const AnalysisFlags& flagged);
    // The record of the run under way, checked against the files as they are now and the
    // cases flagged now: a DataError naming the file when there is no run under way, when an
    // input has changed since the run began, or when other cases are flagged.
    static StagingRecord under_way(const Config& cfg, const AnalysisFlags& flagged);

    void set(int case_index, StagedCase what) {
        cases_[static_cast<std::size_t>(case_index)] = what;
    }
    StagedCase at(int case_index) const { return cases_[static_cast<std::size_t>(case_index)]; }
    // Records a staged file's contents as they are saved; check_staged() throws a DataError
    // naming the file when it is not as recorded (lost or damaged since), so a staged file is
    // never read as current unless it is the one this run saved.
    void stage(const ProjectFile& f, const std::string& contents);
    void check_staged(const ProjectFile& f) const;
    // The staged file's contents, read once, when they are as recorded (else the fault of
    // check_staged()); a file of another length is refused without being read.
    std::string staged_contents(const ProjectFile& f) const;
    std::string text() const;

  private:
    StagingRecord() = default;
    std::array<StagedCase, kCases + 1> cases_{};
    std::string inputs_;                         // one line per input: name, length, fingerprint
    std::map<std::string, std::string> staged_;  // staged file name -> its line
};

// Adds to the set the removal of every staged file there is and of the record; with `kept`,
// the record and the staged fixed-end actions of the cases it has results for stay (a new run
// that has just staged them clears what an earlier run left).
void remove_staged_files(FileSet& set, const Config& cfg, const StagingRecord* kept = nullptr);

}  // namespace kaldex::analysis
