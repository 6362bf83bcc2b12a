#pragma once
// The second order in the pictures and the report, from a current B:SECORDER.DAT: per
// combination with second-order results its moments (moment-C2-second-order.svg) and deflected
// shape (deflected-C2-second-order.svg), per combination with a critical load factor its
// buckling mode (buckling-C2.svg, the factor in the title), the envelope of the second-order
// moments (envelope-moment-second-order.svg) beside the first-order one, and the report's
// section with the summary table and these pictures.
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "common/config.h"
#include "drawings/drawing_set.h"
#include "drawings/html_report.h"

namespace kaldex::drawings {

// The stored second order when current, else null (the pictures and the section are then left
// out; a stale result is named on `notes`).
nlohmann::json current_second_order(const Config& cfg, std::ostream& notes);

std::vector<DrawingFile> second_order_pictures(const Geometry& g, const DrawingUnits& u,
                                               const nlohmann::json& second_order);

class ReportPage;
void second_order_section(ReportPage& page, const ReportContent& c);

}  // namespace kaldex::drawings
