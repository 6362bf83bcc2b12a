/*
 * Fixes which sections the report can have and in what order, pairing a name with the function
 * that writes that section into the page.
 */
#include "drawings/report_sections.h"

#include "drawings/aci_design_report.h"
#include "drawings/modes_section.h"
#include "drawings/second_order_section.h"

namespace kaldex::drawings {

const std::vector<ReportSection>& report_sections() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lambda adapts a writer that takes the design data instead of the whole content.
    static const std::vector<ReportSection> sections = {
        {"project", project_section},
        {"joints", joints_section},
        {"members", members_section},
        {"sections", sections_section},
        {"loads", loads_section},
        {"combinations", combinations_section},
        {"conventions", conventions_section},
        {"frame", frame_section},
        {"cases", cases_section},
        {"envelopes", envelopes_section},
        {"second-order", second_order_section},
        {"design", design_section},
        {"aci-design", [](ReportPage& page,
                          const ReportContent& c) { aci_design_page_section(page, c.aci_design); }},
        {"modes", modes_section},
    };
    return sections;
}

}  // namespace kaldex::drawings
