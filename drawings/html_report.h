#pragma once
// The report as one self-contained HTML file: inline CSS and SVG, no script, no network. A
// table of contents, the project data, units and sign conventions, the frame, per case the
// pictures and tables, then the combinations, envelopes and the section design as printed.
#include <string>
#include <vector>

#include "common/project_results.h"
#include "drawings/drawing_units.h"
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

struct ReportContent {
    const ProjectResults* project = nullptr;
    DrawingUnits units;
    Figure frame;
    std::vector<CaseSection> cases;
    std::vector<Combination> combinations;  // those that enter the envelopes
    std::vector<Figure> envelope_figures;
    std::vector<EnvelopeMember> envelopes;  // member m at index m-1
    // The envelope and design report as last printed (empty when none is on record).
    std::string design_text;
    std::string design_source;  // where it was taken from
};

std::string html_report(const ReportContent& c);

// The SVG text without its XML declaration, fit for an HTML page.
std::string inline_svg(const std::string& svg_file_text);

// The last envelope and design report in the printer file's text: its pages (split at form
// feeds) that hold member blocks, from the page where the member numbers start again. Empty
// when there is none.
std::string last_design_report(const std::string& printer_text);

}  // namespace kaldex::drawings
