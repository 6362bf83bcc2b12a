#pragma once
// The report's section on the design to ACI 318-19, from B:DESIGN.DAT's document: each member
// with its status and governing rule, the beams' stations where they are most used, the
// columns with their interaction diagrams, and the deflection checks.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "common/config.h"

namespace kaldex::drawings {

inline constexpr const char* kAciDesignAnchor = "aci-design";

// The stored design when current, else null (the pictures and the section are then left out; a
// stale result is named on `notes`).
nlohmann::json current_design(const Config& cfg, std::ostream& notes);

// An HTML <section id="aci-design"> (with its pictures inline), for a page of its own.
std::string aci_design_section(const nlohmann::json& design);

// The section in the report: its heading in the contents, the data and the tables, each
// column's diagram as a figure. Nothing for a null document (no current design).
class ReportPage;
void aci_design_page_section(ReportPage& page, const nlohmann::json& design);

// The section's text between its heading and its diagrams: the data and the tables.
std::string aci_design_tables(const nlohmann::json& design);
// The caption of a column's diagram.
std::string interaction_caption(int member);

}  // namespace kaldex::drawings
