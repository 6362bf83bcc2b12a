/*
 * Turns a vector of singles into one text and back. Both file readers end in first_values_of,
 * which parses a text already in memory and leaves what follows the requested count unread.
 */
#include "analysis/displacement_file.h"

#include "common/file_limits.h"
#include "common/numfmt.h"

namespace kaldex::analysis {

std::string displacement_text(const std::vector<float>& x) {
    std::string t;
    append_free_singles(t, x);
    return t;
}

std::optional<std::vector<float>> read_first_values(const ProjectFile& f, int count) {
    if (empty_or_missing(f)) return std::nullopt;
    return first_values_of(read_file_within(f, text_file_limit(static_cast<std::uintmax_t>(count))),
                           f.display, count);
}

std::optional<std::vector<float>> first_values_of(std::string text, const std::string& display,
                                                  int count) {
    if (text.empty()) return std::nullopt;
    NumberReader in(std::move(text), display);
    // The count must not be negative: the cast would turn it into a huge size.
    std::vector<float> x(static_cast<std::size_t>(count));
    for (float& v : x) v = in.next_single();
    return x;
}

std::optional<std::vector<float>> read_displacement_text(const ProjectFile& f, int nj) {
    return read_first_values(f, 3 * nj);
}

}  // namespace kaldex::analysis
