/*
 * Builds the whole report page as one string. The sections are written first, into a body of their
 * own, because the contents list needs the headings they produce. The outer page then takes its
 * parts in reading order: head with styles, header, contents, finished body.
 */
#include "drawings/html_report.h"

#include "drawings/report_page.h"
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
@media print {
  body { margin: 0; max-width: none; }
  nav { page-break-after: always; break-after: page; }
  figure { page-break-before: always; break-before: page; }
  figure svg { border: none; max-height: 150mm; }
  figcaption { page-break-before: avoid; break-before: avoid; }
  h2 { page-break-after: avoid; break-after: avoid; }
  h2.new-page { page-break-before: always; break-before: page; }
  h2 + figure { page-break-before: avoid; break-before: avoid; }
  h3 { page-break-after: avoid; break-after: avoid; }
}
@page { size: A4 landscape; margin: 12mm; }
)";

// Entries are of level 1 or 2, and the first must be of level 1. A level 1 item is left open so
// that a list of parts can go inside it; the next level 1 entry or the end closes it. Levels 1, 2,
// 2, 1 give an open item, a nested list of two closed items, the end of both list and item, then a
// new item.
void contents(ReportPage& page, const std::vector<TocEntry>& toc) {
    page.raw("<nav><h2 id=\"contents\">Contents</h2>\n<ol>\n");
    // The parts of a section (level 2) are listed under it.
    bool nested = false;
    for (std::size_t i = 0; i < toc.size(); ++i) {
        const TocEntry& t = toc[i];
        if (t.level == 2 && !nested) {
            page.raw("<ul>\n");
            nested = true;
        } else if (t.level == 1 && nested) {
            page.raw("</ul></li>\n");
            nested = false;
        } else if (t.level == 1 && i > 0) {
            // The previous item had no parts, so only the item itself is closed; the first entry
            // has none before it.
            page.raw("</li>\n");
        }
        page.raw("<li><a href=\"#" + t.id + "\">" + html_escape(t.text) + "</a>" +
                 (t.level == 2 ? "</li>\n" : ""));
    }
    // The last level 1 item is still open here, with or without a nested list.
    if (!toc.empty()) page.raw(nested ? "</ul></li>\n" : "</li>\n");
    page.raw("</ol></nav>\n");
}

}  // namespace

std::string inline_svg(const std::string& svg) {
    // Cuts whatever precedes the first svg tag, since an XML declaration may not stand inside
    // HTML; text without such a tag comes back unchanged.
    std::size_t start = svg.find("<svg");
    return start == std::string::npos ? svg : svg.substr(start);
}

std::string html_report(const ReportContent& c) {
    // The project pointer is null by default and must be set before the call.
    const Geometry& g = c.project->geometry;
    ReportPage body;
    for (const ReportSection& s : report_sections()) s.write(body, c);

    ReportPage page;
    page.raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
             html_escape(g.name) + " - KALDEX report</title>\n<style>" + kStyle +
             "</style>\n</head>\n<body>\n");
    page.raw("<header><h1>" + html_escape(g.name) + "</h1>\n<p>" + html_escape(g.date) +
             " - plane frame analysis, KALDEX " + html_escape(c.head.version) + "</p>\n");
    page.raw("<p class=\"head\">Analysis: " + html_escape(c.head.analysis) +
             ". Input files checksum: <span class=\"checksum\">" + html_escape(c.head.checksum) +
             "</span>. Values in " + html_escape(c.units.force()) + ", " +
             html_escape(c.units.moment()) + ", " + html_escape(c.units.length()) + " and " +
             html_escape(c.units.displacement()) + ".</p></header>\n");
    contents(page, body.contents());
    // The body is already markup, so it goes in raw; escaping it would show the tags as text.
    page.raw(body.body());
    page.raw("</body>\n</html>\n");
    return page.body();
}

}  // namespace kaldex::drawings
