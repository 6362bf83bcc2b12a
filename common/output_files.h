#pragma once
// The one way a command writes what it makes for the user (pictures, the report, exports, the
// DXF drawing): a whole file replaced in one step, or a set of files in one folder replaced as
// one. Both first refuse a place among the project's own files, so a mistyped --out can never
// overwrite the frame, its results or the configuration.
//
// An output set replaces what the same writer put in that folder before, and nothing else: the
// writer keeps the names it wrote in a hidden record beside them (".KALDEXDW.set"), so a file
// the new set lacks (the picture of a case that lost its results) goes, while a user's own files
// and other writers' sets in the folder stay. The new files wait in a scratch folder inside the
// target; a journal (".KALDEXDW.set.jnl"), written whole in one step, then lists what goes in
// and what goes out, and the moves follow. A stop before the journal leaves the earlier set (its
// scratch is swept); a stop after it is finished by the next writer in that folder or the next
// start of a program in the project (for the default output places), so no mix of two runs
// stays.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config.h"

namespace kaldex {

// Throws OutputRefused ("PATH: not written: RULE") when `target` is the project folder or holds
// it, is a drive folder (A to F beside KALDEX.INF) or lies in one, or is one of the project's
// files beside the drive folders (project_files.h). Links are followed: a link to
// B/GEOMETRY.DAT is B/GEOMETRY.DAT.
void check_output_place(const Config& cfg, const std::filesystem::path& target);

// Checks the place, makes the folders and replaces `target` with `contents` in one step (flushed
// before and after the rename, as a typed file is). Scratch left beside it by a stopped program
// is named after it and swept by the next write of it. Throws WriteError naming the file.
void write_output_file(const Config& cfg, const std::filesystem::path& target,
                       std::string_view contents);

// A new file of an output set written in pieces (a large table). Throws WriteError naming it.
class OutputFile {
  public:
    explicit OutputFile(const std::filesystem::path& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    void write(std::string_view data);
    void close();

  private:
    std::filesystem::path path_;
    int fd_ = -1;
};

// Replaces the set `writer` (a program name: letters, digits, '_') keeps in `folder` by the
// regular files `fill` writes into the scratch folder it is handed, as the header describes.
// Checks the place first and makes the folder. Two writers in one folder take turns. When
// `fill` throws, nothing in `folder` changes and the exception passes on. Returns the names of
// the new set, sorted.
std::vector<std::string> replace_output_set(
    const Config& cfg, const std::filesystem::path& folder, std::string_view writer,
    const std::function<void(const std::filesystem::path& scratch)>& fill);

// Finishes the sets a stop left half moved in `folder` and removes the scratch files and
// folders there of programs no longer running. Leaves the folder alone while a writer works in
// it. Nothing happens for a missing folder.
void tidy_output_folder(const std::filesystem::path& folder);
// The same for the default output places of the project (project_files.h), after the scratch
// files of the project folder itself: part of every program's start (open_project).
void tidy_output_places(const Config& cfg);

}  // namespace kaldex
