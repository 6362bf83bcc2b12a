// The design to ACI 318-19 as a section of the report, written through the report's page.
#include "drawings/aci_design_report.h"
#include "drawings/interaction_picture.h"
#include "drawings/report_page.h"

namespace kaldex::drawings {

void aci_design_page_section(ReportPage& page, const nlohmann::json& design) {
    if (!design.is_object()) return;
    page.section(kAciDesignAnchor, "Design to ACI 318-19", true);
    page.raw(aci_design_tables(design));
    if (!design.contains("diagrams")) return;
    for (const nlohmann::json& d : design["diagrams"]) {
        const int member = d.value("member", 0);
        page.figure({interaction_caption(member), interaction_picture(design, member, true)},
                    "interaction-" + std::to_string(member));
    }
}

}  // namespace kaldex::drawings
