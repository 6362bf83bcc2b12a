#pragma once
// Project file names on the data drive, emptying, deletion, safe whole-file replacement and
// random-access files of fixed-length records.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config.h"
#include "content_sum.h"
#include "load_cases.h"
#include "project_lock.h"

namespace kaldex {

// A file on the data drive: drive X is the folder root/X. Name as the user sees it: "B:NAME".
struct ProjectFile {
    std::filesystem::path path;
    std::string display;  // "B:GEOMETRY.DAT"
};
ProjectFile project_file(const Config& cfg, std::string_view name);
// Per-case file: case code in front of the suffix, e.g. B:DEADLOAD.DAT.
ProjectFile case_file(const Config& cfg, int case_index, std::string_view suffix);
// A file of the current directory (KALDEX.INF, EQUIV.DAT, ENVELOPE.INF, PRINTER.TXT).
ProjectFile local_file(const Config& cfg, std::string_view name);

// The whole contents; throws DataError "NAME: file not found" when missing.
std::string read_file(const ProjectFile& f);
// True when the file is missing or has length 0 (a case not entered or not computed yet).
bool empty_or_missing(const ProjectFile& f);
// Creates the file with length 0 (the drive folder too). Throws WriteError.
void empty_file(const ProjectFile& f);
// Removes the file; a missing file is not an error.
void delete_file(const ProjectFile& f);
// A hidden scratch name beside the target, ".NAME.<process id>.<count>.<suffix>" (suffix "tmp",
// "new" or "old"); those a stop leaves behind are removed at the next start.
std::filesystem::path scratch_beside(const std::filesystem::path& target, std::string_view suffix);
// For a scratch name: the process id of the program that made it, 0 for one of an older version
// of the suite (no holder); nothing for any other name.
std::optional<long> scratch_holder(std::string_view name);
// Removes the folder's scratch files and scratch folders of programs no longer running; with
// `named_after`, only the scratch of that name (".NAME.<pid>...").
void sweep_scratch(const std::filesystem::path& folder, std::string_view named_after = {});
// Makes the folder's latest renames and removals last through a power cut. Throws WriteError.
void flush_folder(const std::filesystem::path& folder, const std::string& display);
// Writes every byte to the open file (short and interrupted writes continued); a failure is a
// WriteError naming `display`.
void write_fully(int fd, std::string_view data, const std::string& display);
// Writes a whole new file, not flushed (its data reaches the disk with a later flush). Throws
// WriteError naming `display`; a file half written is removed.
void write_unflushed(const std::filesystem::path& path, std::string_view contents,
                     const std::string& display);
// Writes contents to a sibling temporary file, flushes it to disk and renames it over the
// target in one step, so the target holds either its old or its new complete contents.
void replace_file(const ProjectFile& f, std::string_view contents);
// The same for a file that is no project file (an output, a record beside outputs): no project
// lock, no record of derived files; the folder is flushed after the rename. Throws WriteError
// naming `display`.
void replace_whole(const std::filesystem::path& path, std::string_view contents,
                   const std::string& display);
// Puts a scratch file in the target's place in one step, as a rename does, but by swapping the
// two names and then removing the old contents: ext4 starts writing back a file renamed over
// another, which a derived file (checked, not flushed) need not pay for. False with errno set.
bool swap_into_place(const std::filesystem::path& from, const std::filesystem::path& to);
// Renames a complete scratch file (already flushed) over the target in one step.
void rename_over(const ProjectFile& from, const ProjectFile& to);

// A random-access file of fixed-length records (records numbered from 1). Reads past the end
// give zeros; writes extend the file. Runs of records are read and written in one call.
class RecordFile {
  public:
    enum class Mode { read_only, read_write };
    RecordFile(const ProjectFile& f, std::size_t record_length, Mode mode = Mode::read_write);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    std::size_t record_length() const { return len_; }
    long records() const;                                        // whole records in the file
    void read(long first, std::span<std::uint8_t> out) const;    // out.size() = n*len
    void write(long first, std::span<const std::uint8_t> data);  // data.size() = n*len
    // Single-precision values stored as MBF, 4 bytes each, starting at record `first`.
    void read_floats(long first, std::span<float> out) const;
    void write_floats(long first, std::span<const float> values);
    void sync();  // flush to disk; throws WriteError
    // The writes that follow, from record 1 on, each where the one before ended, make up the
    // whole file of `size` bytes: its sum is taken from them as they go, and closing need not
    // read the file back (it does when the writes went otherwise or the file has another length).
    void start_whole_pass(std::uintmax_t size);
    void close();
    const ProjectFile& file() const { return file_; }

  private:
    ProjectFile file_;
    std::size_t len_;
    int fd_ = -1;
    bool written_in_place_ = false;
    std::optional<ContentSum> pass_sum_;
    std::uintmax_t pass_size_ = 0;
    std::uintmax_t pass_end_ = 0;  // where the pass's next write must start
    ProjectLock lock_;  // while written by a program that holds no lock (MENU between programs)
};

}  // namespace kaldex
