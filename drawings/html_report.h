#pragma once
// The report as one self-contained HTML file: inline CSS and SVG, no script, no network. A head
// naming the program, the analysis and the input files' checksum, a table of contents, the
// model as entered (project, joints, members, sections, loads, combinations), units and sign
// conventions, the frame, per case the pictures and tables, then the envelopes and the section
// design of the envelope report. The sections are listed in one place (report_sections).
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/loads.h"
#include "common/project_results.h"
#include "drawings/drawing_units.h"
#include "envelope/member_block.h"
#include "post/envelopes.h"
#include "post/equilibrium.h"

namespace kaldex::drawings {

// One picture as it goes into the page: its caption and the SVG file's text.
struct Figure {
    std::string caption;
    std::string svg;
};

struct CaseSection {
    const CaseResults* results = nullptr;
    std::vector<Figure> figures;
    post::EquilibriumCheck equilibrium;
};

struct EnvelopeMember {
    // Per member: the stations' envelope (empty for a member without one).
    std::vector<post::EnvelopeStation> stations;
};

// The load files of the cases as stored (index 1..6; nullopt for a case without one): the loads
// as entered, in the record's own directions and projections.
using CaseLoadFiles = std::array<std::optional<LoadFile>, 7>;

struct ReportHead {
    std::string version;  // of the program writing the report
    std::string analysis = "first order, sections as entered";
    std::string checksum;             // of the input files together, 16 hexadecimal digits
    std::vector<std::string> inputs;  // the input files summed, as the suite names them
};

// The envelope report's design, computed as the envelope program computes it.
struct DesignResults {
    std::string absent;  // why there is none to show ("" when there is)
    bool design_mode = false;
    envelope::UnitFactors factors;              // project units to the design's metric ones
    std::vector<envelope::MemberBlock> blocks;  // one per beam, metric (kg, cm, m)
};

struct ReportContent {
    const ProjectResults* project = nullptr;
    DrawingUnits units;
    ReportHead head;
    CaseLoadFiles loads;
    Figure frame;
    std::vector<CaseSection> cases;
    std::vector<Combination> combinations;  // those that enter the envelopes
    std::vector<Figure> envelope_figures;
    std::vector<EnvelopeMember> envelopes;  // member m at index m-1
    DesignResults design;
    nlohmann::json modes;         // B:MODES.DAT when current (modes_section.h), else null
    nlohmann::json second_order;  // B:SECORDER.DAT when current (second_order_section.h)
    nlohmann::json aci_design;    // B:DESIGN.DAT when current (aci_design_report.h)
};

std::string html_report(const ReportContent& c);

// The SVG text without its XML declaration, fit for an HTML page.
std::string inline_svg(const std::string& svg_file_text);

// One section of the report: what writes it into the page. Kept in one list, in page order;
// an analysis that brings its own results adds its section there.
class ReportPage;
struct ReportSection {
    const char* name;
    void (*write)(ReportPage& page, const ReportContent& c);
};
const std::vector<ReportSection>& report_sections();

}  // namespace kaldex::drawings
