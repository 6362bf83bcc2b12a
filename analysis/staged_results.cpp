/*
 * Keeps the text record that ties the staged files of one analysis run to the inputs it was worked
 * from. A new record fingerprints the inputs at once, then takes each case's state and the line of
 * each staged file, and text() turns it all into lines. under_way() parses those lines back and
 * compares them with the flags and input files of the moment before it hands the record on. Staged
 * contents are then given out only if their length and sum match the recorded line.
 */
#include "analysis/staged_results.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>

#include "common/content_sum.h"
#include "common/errors.h"
#include "common/project_files.h"

namespace kaldex::analysis {

ProjectFile staged_fixed_end_file(const Config& cfg, int case_index) {
    return case_file(cfg, case_index, "EMPO.STG");
}
ProjectFile staged_displacement_file(const Config& cfg, int case_index) {
    return case_file(cfg, case_index, "SOLU.STG");
}
ProjectFile staging_record_file(const Config& cfg) {
    return project_file(cfg, "ANALYSIS.STG");
}

// Index 0 stays false, so the array is indexed by case number: case 1 reads record kAnalysisCase1,
// case 2 the one after it.
AnalysisFlags analysis_flags(const ConfigFile& file) {
    AnalysisFlags flagged{};
    for (int c = 1; c <= kCases; ++c)
        flagged[static_cast<std::size_t>(c)] = file.case_flag(record::kAnalysisCase1 + c - 1);
    return flagged;
}

namespace {

constexpr const char* kStartAgain = "start the analysis again from the menu";

// "GEOMETRY.DAT 245 9c2f..." for contents, "GEOMETRY.DAT -" for a missing file: the length and
// the 64-bit sum of the bytes the record of derived files uses (eight bytes a step), enough to
// tell an edited or damaged file from the one meant.
std::string contents_line(const std::string& name, const std::string& bytes) {
    // Sixteen hex digits and the terminating null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(content_sum(bytes)));
    return name + " " + std::to_string(bytes.size()) + " " + hex + "\n";
}

// A missing file has a line of its own, so an input that appears or vanishes during the run counts
// as changed.
std::string fingerprint_line(const ProjectFile& f) {
    const std::string name = f.path.filename().string();
    if (!std::filesystem::exists(f.path)) return name + " -\n";
    return contents_line(name, read_file(f));
}

// The order is part of the record: under_way() compares line by line with this same list, so a
// change here makes records already on disk fail.
std::vector<ProjectFile> inputs(const Config& cfg, const AnalysisFlags& flagged) {
    std::vector<ProjectFile> files = {geometry_file(cfg)};
    for (int c = 1; c <= kCases; ++c) {
        if (!flagged[static_cast<std::size_t>(c)]) continue;
        files.push_back(load_file(cfg, c));
        files.push_back(point_file(cfg, c));
    }
    return files;
}

const char* state_word(StagedCase s) {
    return s == StagedCase::results ? "RESULTS" : "NONE";
}

}  // namespace

// Flagged cases start as no_results; the caller must set() those that do get results.
StagingRecord::StagingRecord(const Config& cfg, const AnalysisFlags& flagged) {
    for (const ProjectFile& f : inputs(cfg, flagged)) inputs_ += fingerprint_line(f);
    for (int c = 1; c <= kCases; ++c) {
        if (flagged[static_cast<std::size_t>(c)]) set(c, StagedCase::no_results);
    }
}

// The sum is taken from the contents in memory, not from the disk. Staging the same name again
// replaces its line.
void StagingRecord::stage(const ProjectFile& f, const std::string& contents) {
    staged_[f.path.filename().string()] = contents_line(f.path.filename().string(), contents);
}

void StagingRecord::check_staged(const ProjectFile& f) const {
    (void)staged_contents(f);
}

std::string StagingRecord::staged_contents(const ProjectFile& f) const {
    auto damaged = [&] {
        return DataError(f.display + ": damaged (not as the analysis under way staged it); " +
                         kStartAgain);
    };
    const std::string name = f.path.filename().string();
    const auto it = staged_.find(name);
    std::error_code ec;
    if (it == staged_.end() || !std::filesystem::exists(f.path, ec)) throw damaged();
    // The line is "NAME LENGTH SUM": the length is looked at first.
    const std::uintmax_t size = std::filesystem::file_size(f.path, ec);
    // The space after the length matters: without it a file of 24 bytes would match a recorded
    // 245.
    if (ec || !it->second.starts_with(name + " " + std::to_string(size) + " ")) throw damaged();
    std::string bytes = read_file(f);
    // Catches a change that kept the length.
    if (contents_line(name, bytes) != it->second) throw damaged();
    return bytes;
}

// Untouched cases get no line, and under_way() takes a missing line to mean not flagged.
std::string StagingRecord::text() const {
    std::string t = inputs_;
    for (const auto& [name, line] : staged_) t += "STAGED " + line;
    for (int c = 1; c <= kCases; ++c) {
        if (at(c) != StagedCase::untouched)
            t += std::string("CASE ") + kCaseCodes[c] + " " + state_word(at(c)) + "\n";
    }
    return t;
}

StagingRecord StagingRecord::under_way(const Config& cfg, const AnalysisFlags& flagged) {
    const ProjectFile rec = staging_record_file(cfg);
    if (!std::filesystem::exists(rec.path)) {
        throw DataError(rec.display + ": no analysis under way; " + kStartAgain);
    }
    std::istringstream in(read_file(rec));
    StagingRecord r;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first, code, state;
        words >> first >> code >> state;
        if (first == "STAGED") {
            // Drops "STAGED " (6 + 1 characters) and puts back the newline getline took, so the
            // line equals what contents_line() builds.
            r.staged_[code] = line.substr(first.size() + 1) + "\n";
            continue;
        }
        if (first != "CASE") {
            // A line with any other first word counts as an input, to be compared below.
            r.inputs_ += line + "\n";
            continue;
        }
        int c = 1;
        while (c <= kCases && code != kCaseCodes[c]) ++c;
        // An unknown case code leaves c at kCases + 1, which must be refused before set() indexes
        // with it.
        if (c > kCases || (state != "RESULTS" && state != "NONE")) {
            throw DataError(rec.display + ": damaged record of the analysis under way; " +
                            kStartAgain);
        }
        r.set(c, state == "RESULTS" ? StagedCase::results : StagedCase::no_results);
    }
    for (int c = 1; c <= kCases; ++c) {
        // Differs both ways: a case flagged since, and one no longer flagged.
        if ((r.at(c) != StagedCase::untouched) != flagged[static_cast<std::size_t>(c)]) {
            throw DataError(rec.display + ": the analysis under way is for other load cases; " +
                            kStartAgain);
        }
    }
    // The inputs, in the order the record lists them, must be as they were worked from.
    std::istringstream recorded(r.inputs_);
    for (const ProjectFile& f : inputs(cfg, flagged)) {
        std::string was;
        if (!std::getline(recorded, was)) {
            throw DataError(rec.display + ": damaged record of the analysis under way; " +
                            kStartAgain);
        }
        if (was + "\n" != fingerprint_line(f)) {
            throw DataError(f.display + ": changed since the analysis began; " + kStartAgain);
        }
    }
    return r;
}

void remove_staged_files(FileSet& set, const Config& cfg, const StagingRecord* kept) {
    auto remove = [&](const ProjectFile& f) {
        if (std::filesystem::exists(f.path)) set.remove(f);
    };
    for (int c = 1; c <= kCases; ++c) {
        // Displacements go even for kept cases, since they would come from an earlier run.
        if (!kept || kept->at(c) != StagedCase::results) remove(staged_fixed_end_file(cfg, c));
        remove(staged_displacement_file(cfg, c));
    }
    if (!kept) remove(staging_record_file(cfg));
}

}  // namespace kaldex::analysis
