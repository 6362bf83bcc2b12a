/*
 * Writes equation numbers as text and reads them back, accepting only a permutation of 1..3*NJ, so
 * that each number less one can serve as an index.
 */
#include "analysis/equation_table.h"

#include "common/errors.h"
#include "common/file_limits.h"
#include "common/numfmt.h"

namespace kaldex::analysis {

std::string equation_table_text(const std::vector<int>& equation) {
    std::string t;
    t.reserve(equation.size() * 6);
    for (int n : equation) append_free_int(t, n);
    return t;
}

std::vector<int> read_equation_table(const ProjectFile& f, int nj) {
    std::string text = read_file_within(f, text_file_limit(3 * static_cast<std::uintmax_t>(nj)));
    if (text.empty()) {
        throw DataError(f.display + ": empty; the stiffness matrix has not been generated");
    }
    NumberReader in(std::move(text), f.display);
    const int n = 3 * nj;
    std::vector<int> equation(static_cast<std::size_t>(n));
    // One slot more than n, so that numbers 1..n index it directly.
    std::vector<bool> seen(static_cast<std::size_t>(n) + 1, false);
    for (int& e : equation) {
        e = in.next_int(1, n, "equation number");
        // With n numbers in 1..n, refusing repeats also rules out gaps: for nj = 1, "2 1 2" fails
        // at the third.
        if (seen[static_cast<std::size_t>(e)])
            in.fail("equation number " + std::to_string(e) + " given twice");
        seen[static_cast<std::size_t>(e)] = true;
    }
    return equation;
}

}  // namespace kaldex::analysis
