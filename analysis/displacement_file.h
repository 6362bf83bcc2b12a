#pragma once
// SOLU.DAT in its first, text form: the 3*NJ displacements in equation order (free degrees of
// freedom first, then zeros for the restrained ones), single-precision values in the free
// numeric format on one line, no line end after the last one. It lives only between the
// displacement program and the end-action program, which replaces it by the random form.
#include <optional>
#include <string>
#include <vector>

#include "common/files.h"

namespace kaldex::analysis {

std::string displacement_text(const std::vector<float>& x);
// std::nullopt when the file is empty or missing (the case was not solved); a short or damaged
// file is a DataError naming it.
std::optional<std::vector<float>> read_displacement_text(const ProjectFile& f, int nj);

// The first `count` single-precision values of a text file of numbers, the rest unread (the
// load vector at the head of EMPO.DAT); std::nullopt when the file is empty or missing.
std::optional<std::vector<float>> read_first_values(const ProjectFile& f, int count);
// The same of a file's text already read (std::nullopt when it is empty).
std::optional<std::vector<float>> first_values_of(std::string text, const std::string& display,
                                                  int count);

}  // namespace kaldex::analysis
