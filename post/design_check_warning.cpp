/*
 * Formats the section count and largest percent into one sentence, singular for a count of 1; a
 * count of 0 gives an empty string.
 */
#include <cstdio>

#include "post/design_check.h"

namespace kaldex::post {

std::string design_check_warning(const DesignCheckSummary& s) {
    if (s.sections == 0) return "";
    char line[96];
    std::snprintf(line, sizeof line,
                  "%d design section%s below the exact envelope by up to %.1f %% - see the export",
                  s.sections, s.sections == 1 ? "" : "s", static_cast<double>(s.largest_percent));
    return line;
}

}  // namespace kaldex::post
