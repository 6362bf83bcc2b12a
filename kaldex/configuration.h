#pragma once
// The delivered configuration (KALDEX.INF) written into a folder: by `kaldex init` and by
// `kaldex` in a folder that has none.
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace kaldex::cli {

bool has_configuration(const std::filesystem::path& folder);

// Writes the delivered KALDEX.INF into the folder (created when missing). An existing one is
// replaced only with force; otherwise Failure. Returns the line telling the user what was done.
std::string write_delivered_configuration(const std::filesystem::path& folder, bool force);

// The answer to a Y/N question read as one line (input that is not a terminal): the line's
// one character, '\0' for any other line, nothing at end of input.
std::optional<char> answer_from_line(std::istream& in);

}  // namespace kaldex::cli
