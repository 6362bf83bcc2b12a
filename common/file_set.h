#pragma once
// Several project files changed as one: the new contents are written beside their targets and
// flushed, a journal naming every change is written, then the changes are made and the journal
// removed. A program stopped half-way leaves the journal, and the next program to start
// finishes the changes first, so files that belong together (a geometry and the loads that
// refer to its joints, a load file and its list of loaded members) never disagree.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config.h"
#include "files.h"

namespace kaldex {

class FileSet {
  public:
    explicit FileSet(const Config& cfg);
    ~FileSet();  // not committed: the scratch files it wrote are removed, the targets untouched
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;

    // Targets are files of the data drive or of the project root (EQUIV.DAT, derived from the
    // loads, changes with them); anything else is an std::invalid_argument.
    // New contents for a target (written now, flushed at commit).
    void replace(const ProjectFile& target, std::string_view contents);
    void empty(const ProjectFile& target) { replace(target, ""); }
    // A complete, flushed scratch file that takes the target's place (e.g. a case's LOAD.BAK).
    // `discard_if_abandoned`: remove it when the set is never committed.
    void adopt(const ProjectFile& scratch, const ProjectFile& target, bool discard_if_abandoned);
    void remove(const ProjectFile& target);
    // Makes every change, in the order given. Throws WriteError before the journal is written
    // if anything could not be prepared (then nothing has changed).
    void commit();

  private:
    struct Change {
        std::filesystem::path scratch, target;
        std::string display;  // the target as the user sees it, for messages
        bool discard = true;
        bool remove = false;
        int unflushed_fd = -1;  // a scratch file written but not yet flushed to disk
    };
    // The file's name in the journal, relative to the drive folder.
    std::string journal_name_of(const std::filesystem::path& file) const;
    void check_in_project(const ProjectFile& f) const;
    Config cfg_;
    std::vector<Change> changes_;
    bool committed_ = false;
};

// The journal of a set that was stopped half-way (B:COMMIT.JNL).
ProjectFile commit_journal(const Config& cfg);
// Finishes the changes of an interrupted set, if there is one. Part of the common start-up.
// A damaged journal is a DataError naming it.
void finish_interrupted_commit(const Config& cfg);

}  // namespace kaldex
