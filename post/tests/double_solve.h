#pragma once
// A double-precision solution of an analysed case, for telling the rounding of the analysis'
// single-precision solution from a fault in the loads or the results: the analysis' own member
// stiffness terms and load vector, assembled and solved in double (dense Cholesky), and the
// displacements, end-actions and reactions of that solution in the form of the stored results.
#include "common/project_results.h"

namespace kaldex::post::test {

// `c` gives the case, its loads and its load records; the result has the same loads and the
// double-precision results (rounded to float only when stored in the CaseResults).
CaseResults double_precision_case(const ProjectResults& p, const CaseResults& c);

// The X and Y sums of the analysis' load vector (joint loads plus equivalent joint loads).
struct LoadVectorSums {
    double x = 0, y = 0;
};
LoadVectorSums load_vector_sums(const ProjectResults& p, const CaseResults& c);

// The analysis' fixed-end actions of member m under the case.
SixValues analysis_fixed_end(const ProjectResults& p, const CaseResults& c, int m);

}  // namespace kaldex::post::test
