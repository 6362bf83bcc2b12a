#pragma once
// Several project files changed as one: every target is checked (a file or nothing, in a folder
// that can be written), the new contents are written beside their targets, a journal naming
// every change with the new contents' length and sum is written, all of it is flushed to disk
// at once (see below), then the changes are made and the journal removed. A program stopped
// half-way leaves the journal, and the next program to start finishes the changes first, so files
// that belong together (a geometry and the loads that refer to its joints, a load file and its list
// of loaded members, the results of every case) never disagree. When the set holds a file a user
// typed, the folders are flushed after the changes too, so that a save reported as done
// survives a power cut. A set of derived files of the data drive only is not flushed at all:
// the journal and the record of derived files list each new file's length and sum, and what a
// power cut may lose is found by those checks (see derived_files.h and the README).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config.h"
#include "derived_files.h"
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
    // A derived file already written in its place (BANDFACT.DAT, worked on row by row): its
    // contents as they are at commit go into the record of derived files.
    void record_in_place(const ProjectFile& target);
    // Makes every change, in the order given. Throws WriteError before the journal is written
    // if anything could not be prepared or a target cannot be saved (a folder of its name, a
    // folder that cannot be written): then nothing has changed.
    void commit();

  private:
    struct Change {
        std::filesystem::path scratch, target;
        std::string display;  // the target as the user sees it, for messages
        bool discard = true;
        bool remove = false;
        bool in_place = false;
        std::optional<SavedContents> saved;  // the new contents (for an adopted file, at commit)
    };
    void check_targets() const;
    bool derived_only() const;
    void add_derived_record();
    // The file's name in the journal, relative to the drive folder.
    std::string journal_name_of(const std::filesystem::path& file) const;
    void check_in_project(const ProjectFile& f) const;
    Config cfg_;
    std::vector<Change> changes_;
    bool committed_ = false;
    bool first_record_ = false;  // the set makes the drive's first record of derived files
};

// The journal of a set that was stopped half-way (B:COMMIT.JNL).
ProjectFile commit_journal(const Config& cfg);
// Finishes the changes of an interrupted set, if there is one, then removes the scratch files of
// programs no longer running. Part of the common start-up, under the project's exclusive lock.
// A damaged journal is a DataError naming it; so is a journal one of whose new files is missing
// (the journal is kept, and no change of the set is made). A set of derived files only, which is
// not flushed, may be left by a power cut unfinishable, and is dropped instead: with a new file
// missing or not as listed, its targets are removed (they read as not analysed); with its
// journal empty, zeroed or cut, the journal goes and the record of derived files judges them.
void finish_interrupted_commit(const Config& cfg);

}  // namespace kaldex
