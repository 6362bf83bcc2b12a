#pragma once
// The quantities a parametric study gathers from each folder's stored results: the largest
// bending moment and the largest horizontal joint displacement (over the combinations when the
// project has usable ones, else over the analysed cases), the lowest critical load factor of
// the second-order analysis, the largest utilisation of the design and the first period of
// vibration. Each gives its columns' headings and one folder's cells; a result that was never
// computed or is stale is a cell that says so.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/config.h"
#include "common/project_results.h"
#include "common/units.h"

namespace kaldex::cli {

inline constexpr const char* kStudyQuantityNames =
    "max-moment, max-drift, critical-factor, utilisation, period";

struct StudyQuantity {
    std::string name;
    std::function<std::vector<std::string>(const Units&)> headers;
    std::function<std::vector<std::string>(const Config&, const ProjectResults&, const Units&)>
        cells;
};

// The quantities named in a comma-separated list. Throws UsageError naming an unknown one.
std::vector<StudyQuantity> study_quantities(std::string_view names);

}  // namespace kaldex::cli
