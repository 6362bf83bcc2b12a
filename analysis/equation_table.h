#pragma once
// VECINDEX.DAT: the equation number of every degree of freedom (X, Y, rotation of joint 1, then
// joint 2, ...), as whole numbers in the free numeric format on one line, no line end after the
// last one.
#include <string>
#include <vector>

#include "common/files.h"

namespace kaldex::analysis {

std::string equation_table_text(const std::vector<int>& equation);
// Reads 3*NJ equation numbers; a missing or empty file (the matrix has not been generated) and
// numbers outside 1..3*NJ or given twice are a DataError naming the file.
std::vector<int> read_equation_table(const ProjectFile& f, int nj);

}  // namespace kaldex::analysis
