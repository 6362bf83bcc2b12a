#pragma once
// The natural modes in the pictures and the report, from a current B:MODES.DAT: one picture
// per mode (mode-N.svg), and the report's section with the table of modes and the pictures of
// the first of them.
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "common/config.h"
#include "drawings/drawing_set.h"
#include "drawings/html_report.h"

namespace kaldex::drawings {

// The stored modes when current, else null (the pictures and the section are then left out; a
// stale result is named on `notes`).
nlohmann::json current_modes(const Config& cfg, std::ostream& notes);

std::vector<DrawingFile> mode_pictures(const Geometry& g, const DrawingUnits& u,
                                       const nlohmann::json& modes);

class ReportPage;
void modes_section(ReportPage& page, const ReportContent& c);

}  // namespace kaldex::drawings
