#pragma once
// The tables of a parametric study: RUNS/sweep.csv (a folder and its swept values per row) and
// the summary that kaldex collect writes, as RFC 4180 lines; and a text quoted for a shell
// script.
#include <string>
#include <string_view>
#include <vector>

namespace kaldex::cli::sweep_table {

// One line of fields, each quoted where it holds a comma, a quote or a line end; ends "\r\n".
std::string csv_line(const std::vector<std::string>& fields);
// The rows of a CSV text (quoted fields as csv_line writes them); a row per line.
std::vector<std::vector<std::string>> csv_rows(std::string_view text);
// 'text' for bash, a quote inside written '\''.
std::string shell_quoted(std::string_view text);

}  // namespace kaldex::cli::sweep_table
