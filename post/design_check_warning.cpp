/*
 * Reading, checking and summarising share one try block, so a DataError from any of them gives an
 * empty string, while other exceptions pass on to the caller.
 */
#include <cstdio>

#include "common/errors.h"
#include "post/design_check.h"

namespace kaldex::post {

std::string design_check_warning(const Config& cfg) {
    DesignCheckSummary s;
    try {
        s = design_check_summary(design_check(read_project_results(cfg)));
    } catch (const DataError&) {
        return "";
    }
    if (s.sections == 0) return "";
    char line[96];
    std::snprintf(line, sizeof line,
                  "%d design section%s below the exact envelope by up to %.1f %% - see the export",
                  s.sections, s.sections == 1 ? "" : "s", static_cast<double>(s.largest_percent));
    return line;
}

}  // namespace kaldex::post
