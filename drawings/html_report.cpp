/*
 * Builds the whole report as one HTML string with its style and pictures inside it. The body is
 * written first, and its sections record their anchors in a table of contents as they go; the page
 * is then put together from head, contents and body. Ids in the contents must match those given to
 * headings and figures, or the links lead nowhere. Text from the project passes through escaping,
 * while SVG and markup go in as they are. The printed design report is cut out of the printer text
 * beforehand by last_design_report.
 */
#include "drawings/html_report.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "common/load_cases.h"
#include "drawings/pictures.h"
#include "drawings/svg_writer.h"

namespace kaldex::drawings {

namespace {

// Printing: one picture per page, rows never split, headings repeated on every page.
constexpr const char* kStyle = R"(
body { font-family: sans-serif; margin: 2em auto; max-width: 75em; color: #111; line-height: 1.4; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
h2 { font-size: 1.3em; border-bottom: 2px solid #333; margin-top: 2em; }
h3 { font-size: 1.1em; margin-top: 1.4em; }
nav ol { columns: 2; } nav li { break-inside: avoid; }
figure { margin: 1em 0; page-break-inside: avoid; break-inside: avoid; }
figure svg { width: 100%; height: auto; border: 1px solid #ccc; background: white; }
figcaption { font-size: 0.9em; color: #444; }
table { border-collapse: collapse; margin: 0.6em 0 1.2em; font-size: 0.85em; }
th, td { border: 1px solid #bbb; padding: 0.15em 0.5em; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
th { background: #eee; }
thead { display: table-header-group; }
tr { page-break-inside: avoid; break-inside: avoid; }
.flag { color: #b3261e; font-weight: bold; }
pre.design { font-size: 0.7em; overflow-x: auto; border: 1px solid #ccc; padding: 0.5em; }
@media print {
  body { margin: 0; max-width: none; }
  nav { page-break-after: always; break-after: page; }
  figure { page-break-before: always; break-before: page; }
  figure svg { border: none; max-height: 180mm; }
  h2 { page-break-before: always; break-before: page; page-break-after: avoid; break-after: avoid; }
  h2 + figure { page-break-before: avoid; break-before: avoid; }
  h3 { page-break-after: avoid; break-after: avoid; }
  pre.design { font-size: 7pt; overflow: visible; }
}
@page { size: A4 landscape; margin: 12mm; }
)";

std::string esc(const std::string& s) {
    return xml_escape(s);
}

std::string num(double v, int decimals) {
    return rounded_text(v, decimals);
}

// Anchor of a case and prefix of the ids of its figures and tables, which keeps them distinct
// between cases.
std::string case_id(int case_index) {
    return std::string("case-") + kCaseCodes[case_index];
}

// Collects markup in one string. Headings, paragraphs, captions and table cells are escaped here,
// so callers pass them as plain text; raw, ids and class names are not, so callers must escape
// what they hand to raw and keep ids to plain words.
class Html {
  public:
    void raw(const std::string& s) { out_ += s; }
    void heading(int level, const std::string& id, const std::string& text) {
        out_ += "<h" + std::to_string(level) + " id=\"" + id + "\">" + esc(text) + "</h" +
                std::to_string(level) + ">\n";
    }
    void para(const std::string& text) { out_ += "<p>" + esc(text) + "</p>\n"; }
    // The SVG goes in unescaped, as it has to remain markup to be drawn.
    void figure(const Figure& f, const std::string& id) {
        out_ += "<figure id=\"" + id + "\">\n" + inline_svg(f.svg) + "<figcaption>" +
                esc(f.caption) + "</figcaption>\n</figure>\n";
    }
    void table(const std::vector<std::string>& heads,
               const std::vector<std::vector<std::string>>& rows, const std::string& cls) {
        out_ += "<table class=\"" + cls + "\"><thead><tr>";
        for (const std::string& h : heads) out_ += "<th>" + esc(h) + "</th>";
        out_ += "</tr></thead>\n<tbody>\n";
        for (const auto& r : rows) {
            out_ += "<tr>";
            for (std::size_t i = 0; i < r.size(); ++i) {
                // The first column holds names or numbers of things and stays left-aligned; the
                // others are values, aligned right by the class n.
                out_ += i == 0 ? "<td>" : "<td class=\"n\">";
                out_ += esc(r[i]) + "</td>";
            }
            out_ += "</tr>\n";
        }
        out_ += "</tbody></table>\n";
    }
    // Gives out the string itself rather than a copy, so that html_report can move the finished
    // page out.
    std::string& text() { return out_; }

  private:
    std::string out_;
};

// A line of the contents: level 1 for a section, level 2 for a figure or table listed under the
// section before it. The order of entries therefore sets the nesting.
struct TocEntry {
    std::string id, text;
    int level = 1;
};

// Writes the project, supports and conventions sections. Their contents entries are already in the
// list html_report starts with, so nothing is recorded here.
void project_data(Html& h, const ReportContent& c) {
    const Geometry& g = c.project->geometry;
    const DrawingUnits& u = c.units;
    h.heading(2, "project", "Project data");
    h.table({"Item", "Value"},
            {{"Project", g.name},
             {"Date", g.date},
             {"Joints", std::to_string(g.nj())},
             {"Members", std::to_string(g.nm())},
             {"Restrained joints", std::to_string(g.nr())},
             {"Modulus of elasticity E", num(g.e, 0) + (u.metric ? " kgf/cm²" : " lb/in²")},
             {"Thermal coefficient", data_number(g.alpha) + " per degree"}},
            "project");
    std::vector<std::vector<std::string>> supports;
    for (const Restraint& r : g.restraints) {
        // A restraint code of 1 reads as fixed, any other value as free.
        auto code = [](int v) { return std::string(v == 1 ? "fixed" : "free"); };
        supports.push_back(
            {std::to_string(r.joint), code(r.code[0]), code(r.code[1]), code(r.code[2])});
    }
    h.heading(3, "supports", "Supports");
    h.table({"Joint", "X", "Y", "Rotation"}, supports, "supports");

    h.heading(2, "conventions", "Units and sign conventions");
    h.raw("<ul>\n");
    // These sentences describe the signs used by case_tables and by the diagrams; a change of sign
    // there has to be repeated here.
    const std::string items[] = {
        std::string("Lengths in ") + u.length() + ", forces in " + u.force() + ", moments in " +
            u.moment() + ", displacements in " + u.displacement() + ", rotations in radians.",
        "Global axes: X to the right, Y upward, rotations and moments counter-clockwise "
        "positive. Displacements and support reactions are given in these axes; a reaction is "
        "the force or moment the support exerts on the frame.",
        "Member axes: x from end J to end K, y turned 90° counter-clockwise from x.",
        "Internal forces along a member: N positive in tension; V and M as in the printed "
        "results report (V the member-y force at end J and its continuation along the member, "
        "M positive when the side to the right of J→K is in tension, sagging for a beam entered "
        "left to right).",
        "Moment diagrams are drawn on the tension side; shear and axial diagrams on the member's "
        "+y side when positive. Each picture states its scale.",
        "Values are rounded as in the printed reports: whole force units; displacements to "
        "three decimals on the pictures and six in the tables."};
    for (const std::string& i : items) h.raw("<li>" + esc(i) + "</li>\n");
    h.raw("</ul>\n");
}

// Writes the displacements, end-actions, reactions and equilibrium tables of one case, reusing
// rows for the first three.
void case_tables(Html& h, const ReportContent& c, const CaseSection& cs) {
    const Geometry& g = c.project->geometry;
    const DrawingUnits& u = c.units;
    const ResultsFile& r = cs.results->results;
    const std::string code = kCaseCodes[cs.results->case_index];
    std::vector<std::vector<std::string>> rows;
    // Bounded by the geometry and by the stored results, so a shorter results list gives a shorter
    // table instead of a read past its end.
    for (int j = 1; j <= g.nj() && static_cast<std::size_t>(j) <= r.joints.size(); ++j) {
        const SixValues& d = r.joints[static_cast<std::size_t>(j - 1)];
        // Translations are converted for display, in metric units 0.0125 m to 1.25 cm; the
        // rotation stays in radians and takes no factor.
        rows.push_back({std::to_string(j), num(d[0] * u.displacement_factor(), 6),
                        num(d[1] * u.displacement_factor(), 6), num(d[2], 6)});
    }
    h.heading(3, case_id(cs.results->case_index) + "-displacements", "Joint displacements");
    h.table({"Joint", std::string("X [") + u.displacement() + "]",
             std::string("Y [") + u.displacement() + "]", "Rotation [rad]"},
            rows, "displacements");

    rows.clear();
    for (int m = 1; m <= g.nm() && static_cast<std::size_t>(m) <= r.members.size(); ++m) {
        const SixValues& a = r.members[static_cast<std::size_t>(m - 1)];
        const Member& mb = g.member(m);
        // Internal forces at the two ends, as the printed results report gives them.
        rows.push_back({std::to_string(m), "J " + std::to_string(mb.jj), num(-a[0], 0),
                        num(a[1], 0), num(-a[2], 0)});
        rows.push_back(
            {"", "K " + std::to_string(mb.jk), num(a[3], 0), num(-a[4], 0), num(a[5], 0)});
    }
    h.heading(3, case_id(cs.results->case_index) + "-end-actions", "Member end-actions");
    h.table({"Member", "End, joint", std::string("N [") + u.force() + "]",
             std::string("V [") + u.force() + "]", std::string("M [") + u.moment() + "]"},
            rows, "end-actions");

    rows.clear();
    for (const Restraint& rs : g.restraints) {
        // Reactions are stored by joint number, not by restraint, so a joint outside the list is
        // left out rather than looked up.
        if (rs.joint < 1 || static_cast<std::size_t>(rs.joint) > r.reactions.size()) continue;
        const SixValues& q = r.reactions[static_cast<std::size_t>(rs.joint - 1)];
        rows.push_back({std::to_string(rs.joint), num(q[0], 0), num(q[1], 0), num(q[2], 0)});
    }
    h.heading(3, case_id(cs.results->case_index) + "-reactions", "Support reactions");
    h.table({"Joint", std::string("X [") + u.force() + "]", std::string("Y [") + u.force() + "]",
             std::string("M [") + u.moment() + "]"},
            rows, "reactions");

    const post::EquilibriumCheck& e = cs.equilibrium;
    // Relative errors span many powers of ten, so they are shown as 1.2e-07 where fixed decimals
    // would read as zero.
    auto rel = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.1e", v);
        return std::string(b);
    };
    h.heading(3, case_id(cs.results->case_index) + "-equilibrium", "Equilibrium check");
    h.table(
        {"Sum of", "Residual", "Relative"},
        {{std::string("Forces in X [") + u.force() + "]", num(e.residual_x, 3), rel(e.relative_x)},
         {std::string("Forces in Y [") + u.force() + "]", num(e.residual_y, 3), rel(e.relative_y)},
         {std::string("Moments about the origin [") + u.moment() + "]", num(e.residual_m, 3),
          rel(e.relative_m)},
         {"Largest at a joint: force (joint " + std::to_string(e.force_joint) + ")",
          num(e.joint_force_residual, 3), rel(e.joint_force_relative)},
         {"Largest at a joint: moment (joint " + std::to_string(e.moment_joint) + ")",
          num(e.joint_moment_residual, 3), rel(e.joint_moment_relative)}},
        "equilibrium");
    // The verdict comes from the check itself; the tolerance is only quoted, in the same form as
    // the relative values in the table.
    if (e.flagged) {
        h.raw("<p class=\"flag\">The loads and reactions of this case do not balance within " +
              esc(rel(post::kEquilibriumTolerance)) + ": check the analysis files.</p>\n");
    } else {
        h.para("Loads and reactions balance within " + rel(post::kEquilibriumTolerance) + ".");
    }
}

// Writes the factors, the envelope figures and the extremes per member, and adds the contents
// entries in that order. Without usable combinations the section keeps its heading and one
// sentence, so its link still works.
void combinations_section(Html& h, const ReportContent& c, std::vector<TocEntry>& toc) {
    h.heading(2, "combinations", "Load combinations");
    toc.push_back({"combinations", "Load combinations", 1});
    if (c.combinations.empty()) {
        h.para("No combination of ENVELOPE.INF uses only analysed cases.");
        return;
    }
    std::vector<std::string> heads = {"Combination"};
    // Cases count from 1. The factor cells below follow in the same order and must match these
    // columns in number.
    for (int k = 1; k <= kCases; ++k) heads.push_back(kCaseCodes[k]);
    std::vector<std::vector<std::string>> rows;
    for (const Combination& cb : c.combinations) {
        std::vector<std::string> r = {cb.name()};
        // A factor of zero leaves the cell blank, so the cases that take part stand out.
        for (float f : cb.factors) r.push_back(f == 0 ? "" : data_number(f));
        rows.push_back(r);
    }
    h.table(heads, rows, "combinations");
    for (std::size_t i = 0; i < c.envelope_figures.size(); ++i) {
        const std::string id = "envelope-" + std::to_string(i + 1);
        toc.push_back({id, c.envelope_figures[i].caption, 2});
        h.figure(c.envelope_figures[i], id);
    }
    // Extremes per member.
    rows.clear();
    const DrawingUnits& u = c.units;
    for (std::size_t m = 0; m < c.envelopes.size(); ++m) {
        const auto& st = c.envelopes[m].stations;
        if (st.empty()) continue;
        // The stations of largest M, smallest M, largest V and smallest V. All start at the first
        // station, so each has a valid one even if no later station beats it, and the strict
        // comparisons below keep the earliest of equals.
        const post::EnvelopeStation* best[4] = {&st[0], &st[0], &st[0], &st[0]};
        for (const post::EnvelopeStation& e : st) {
            if (e.max[post::kM].value > best[0]->max[post::kM].value) best[0] = &e;
            if (e.min[post::kM].value < best[1]->min[post::kM].value) best[1] = &e;
            if (e.max[post::kV].value > best[2]->max[post::kV].value) best[2] = &e;
            if (e.min[post::kV].value < best[3]->min[post::kV].value) best[3] = &e;
        }
        // Puts value, combination and position in one cell: 1250 from combination 3 at 2.5 reads
        // "1250 (C3, x 2.50)".
        auto cell = [&](const post::Governing& g, const post::EnvelopeStation* e) {
            return num(g.value, 0) + " (C" + std::to_string(g.combination) + ", x " +
                   num(e->station.x, 2) + ")";
        };
        // Numbered by position, so a member skipped for having no stations does not shift the
        // numbers after it.
        rows.push_back({std::to_string(m + 1), cell(best[0]->max[post::kM], best[0]),
                        cell(best[1]->min[post::kM], best[1]),
                        cell(best[2]->max[post::kV], best[2]),
                        cell(best[3]->min[post::kV], best[3])});
    }
    h.heading(3, "envelope-table", "Envelope extremes per member");
    toc.push_back({"envelope-table", "Envelope extremes per member", 2});
    h.table({"Member", std::string("M max [") + u.moment() + "]",
             std::string("M min [") + u.moment() + "]", std::string("V max [") + u.force() + "]",
             std::string("V min [") + u.force() + "]"},
            rows, "envelope-extremes");
}

}  // namespace

// Drops whatever precedes the svg element, such as an XML declaration, which may not stand inside
// an HTML body. Text without such an element is returned whole.
std::string inline_svg(const std::string& svg) {
    std::size_t start = svg.find("<svg");
    return start == std::string::npos ? svg : svg.substr(start);
}

// Finds the last run of member pages in the printer text. It splits the text at form feeds, goes
// back from the end to the last page with a member block, then further back while the first member
// numbers keep falling. With pages starting at members 1, 4, 7, 1, 4 the result is the last two,
// because 7 before 1 marks an earlier report.
std::string last_design_report(const std::string& printer_text) {
    std::vector<std::string> pages;
    std::size_t pos = 0;
    // The position may equal the length, so empty text or text ending in a form feed yields one
    // last empty page; the loop ends because pos then passes the length.
    while (pos <= printer_text.size()) {
        std::size_t ff = printer_text.find('\f', pos);
        if (ff == std::string::npos) ff = printer_text.size();
        pages.push_back(printer_text.substr(pos, ff - pos));
        pos = ff + 1;
    }
    // The first member number of a page of member blocks, or 0 for any other page.
    auto first_member = [](const std::string& page) {
        std::istringstream in(page);
        for (std::string line; std::getline(in, line);) {
            // The label fills columns 9 to 17, so the number is read from column 18, and the
            // length test makes sure something stands there. SECTION must be on the same line for
            // it to count as a member block.
            if (line.size() > 18 && line.compare(9, 9, "MEMBER #:") == 0 &&
                line.find("SECTION :") != std::string::npos) {
                return std::atoi(line.c_str() + 18);
            }
        }
        return 0;
    };
    // Signed, so that the search can run below the first page; -1 means no page has a member
    // block.
    int end = static_cast<int>(pages.size()) - 1;
    while (end >= 0 && first_member(pages[static_cast<std::size_t>(end)]) == 0) --end;
    if (end < 0) return "";
    int begin = end;
    while (begin > 0) {
        const int before = first_member(pages[static_cast<std::size_t>(begin - 1)]);
        // A page without a member block ends the run, and so does a number that is not smaller,
        // since a report's pages rise from front to back.
        if (before == 0 || before >= first_member(pages[static_cast<std::size_t>(begin)])) break;
        --begin;
    }
    std::string out;
    // The form feeds were taken out by the splitting and are not put back, so the pages follow one
    // another directly.
    for (int i = begin; i <= end; ++i) out += pages[static_cast<std::size_t>(i)];
    return out;
}

// Expects c.project and the results pointers of the cases to be set; they are used without a test.
std::string html_report(const ReportContent& c) {
    const Geometry& g = c.project->geometry;
    // The first three sections are present in any report, so their entries are fixed. The third
    // points to the figure's id, not to the heading's.
    std::vector<TocEntry> toc = {{"project", "Project data", 1},
                                 {"conventions", "Units and sign conventions", 1},
                                 {"frame", "The frame", 1}};
    Html body;
    project_data(body, c);
    body.heading(2, "frame-section", "The frame");
    body.figure(c.frame, "frame");

    for (const CaseSection& cs : c.cases) {
        const int ci = cs.results->case_index;
        const std::string id = case_id(ci);
        body.heading(2, id, case_caption(ci));
        toc.push_back({id, case_caption(ci), 1});
        for (std::size_t i = 0; i < cs.figures.size(); ++i) {
            // Figures are numbered from 1 within the case, so the ids shift when a case has no
            // loads picture; the contents use the same string.
            const std::string fid = id + "-figure-" + std::to_string(i + 1);
            toc.push_back({fid, cs.figures[i].caption, 2});
            body.figure(cs.figures[i], fid);
        }
        case_tables(body, c, cs);
    }
    // Cases without results are listed with their reason, so a gap among the case sections is
    // explained; with none absent, the section is left out.
    if (!c.project->absent.empty()) {
        body.heading(2, "absent", "Cases without results");
        toc.push_back({"absent", "Cases without results", 1});
        body.raw("<ul>\n");
        for (const CaseAbsence& a : c.project->absent) {
            body.raw("<li>" + esc(case_caption(a.case_index) + ": " + a.reason) + "</li>\n");
        }
        body.raw("</ul>\n");
    }
    combinations_section(body, c, toc);

    body.heading(2, "design", "Envelopes and section design as printed");
    toc.push_back({"design", "Envelopes and section design as printed", 1});
    // An empty text means that no member page was found or that there was no printer text at all;
    // both get the same note.
    if (c.design_text.empty()) {
        body.para(
            "No envelope and design report has been printed for this project yet "
            "(Envelopes and Section Design, choice 4, prints it to PRINTER.TXT).");
    } else {
        body.para("The last envelope and design report printed to " + c.design_source + ".");
        // Preformatted, because the printed tables are lined up with spaces.
        body.raw("<pre class=\"design\">" + esc(c.design_text) + "</pre>\n");
    }

    // Begun only now because the contents stand before the body but are complete only after it has
    // been written.
    Html page;
    page.raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
             esc(g.name) + " - KALDEX report</title>\n<style>" + kStyle +
             "</style>\n</head>\n<body>\n");
    page.raw("<header><h1>" + esc(g.name) + "</h1>\n<p>" + esc(g.date) +
             " - plane frame analysis, KALDEX</p></header>\n");
    page.raw("<nav><h2 id=\"contents\">Contents</h2>\n<ol>\n");
    // The pictures of a case (level 2) are listed under the case.
    bool nested = false;
    for (std::size_t i = 0; i < toc.size(); ++i) {
        const TocEntry& t = toc[i];
        // A section's list item is left open so that a sublist can go inside it. For a case with
        // two figures, the first opens the sublist, the second just adds an item, and the next
        // section closes the sublist and the case's item together.
        if (t.level == 2 && !nested) {
            page.raw("<ul>\n");
            nested = true;
        } else if (t.level == 1 && nested) {
            page.raw("</ul></li>\n");
            nested = false;
        } else if (t.level == 1 && i > 0) {
            // The section before had no sublist, so its item alone is closed; the first entry has
            // nothing before it to close.
            page.raw("</li>\n");
        }
        page.raw("<li><a href=\"#" + t.id + "\">" + esc(t.text) + "</a>" +
                 (t.level == 2 ? "</li>\n" : ""));
    }
    // Closes what the last entry left open, which no following entry does.
    page.raw(nested ? "</ul></li>\n" : "</li>\n");
    page.raw("</ol></nav>\n");
    page.raw(body.text());
    page.raw("</body>\n</html>\n");
    // text() returns a reference, so without the move the whole page would be copied; page is not
    // used again.
    return std::move(page.text());
}

}  // namespace kaldex::drawings
