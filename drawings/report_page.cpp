/*
 * Builds the body of the report by appending HTML to one string, so the order of calls is the
 * order on the page. Sections, parts and figures also add an entry to the contents under the id
 * they give their element, which lets the two be linked. Visible text is escaped on the way in,
 * but ids and class names are inserted as given and must already be fit for an attribute.
 */
#include "drawings/report_page.h"

#include "drawings/svg_writer.h"

namespace kaldex::drawings {

std::string html_escape(const std::string& s) {
    return xml_escape(s);
}

std::string in_unit(const DrawingUnits& u, Quantity q) {
    return "[" + u.label(q) + "]";
}

void ReportPage::section(const std::string& id, const std::string& title, bool new_page) {
    body_ += "<h2 id=\"" + id + "\"" + (new_page ? " class=\"new-page\"" : "") + ">" +
             html_escape(title) + "</h2>\n";
    toc_.push_back({id, title, 1});
}

void ReportPage::part(const std::string& id, const std::string& title) {
    body_ += "<h3 id=\"" + id + "\">" + html_escape(title) + "</h3>\n";
    toc_.push_back({id, title, 2});
}

void ReportPage::para(const std::string& text) {
    body_ += "<p>" + html_escape(text) + "</p>\n";
}

void ReportPage::note(const std::string& css_class, const std::string& text) {
    body_ += "<p class=\"" + css_class + "\">" + html_escape(text) + "</p>\n";
}

void ReportPage::list(const std::vector<std::string>& items) {
    body_ += "<ul>\n";
    for (const std::string& i : items) body_ += "<li>" + html_escape(i) + "</li>\n";
    body_ += "</ul>\n";
}

// Enters the contents at level 2, like a part, so it belongs to the section opened before it.
void ReportPage::figure(const Figure& f, const std::string& id) {
    body_ += "<figure id=\"" + id + "\">\n" + inline_svg(f.svg) + "<figcaption>" +
             html_escape(f.caption) + "</figcaption>\n</figure>\n";
    toc_.push_back({id, f.caption, 2});
}

void ReportPage::table(const std::vector<std::string>& heads, const Rows& rows,
                       const std::string& css_class, std::size_t text_columns) {
    body_ += "<table class=\"" + css_class + "\"><thead><tr>";
    for (const std::string& h : heads) body_ += "<th>" + html_escape(h) + "</th>";
    body_ += "</tr></thead>\n<tbody>\n";
    for (const auto& r : rows) {
        body_ += "<tr>";
        // Cells are counted from the row itself: a row shorter or longer than the headings is
        // written as it stands.
        for (std::size_t i = 0; i < r.size(); ++i) {
            body_ += i < text_columns ? "<td" : "<td class=\"n\"";
            // Depends on has_value, not on the number, so a true zero still gets its data-value
            // and a text cell gets none.
            if (r[i].has_value) body_ += " data-value=\"" + data_number(r[i].value) + "\"";
            body_ += ">" + html_escape(r[i].text) + "</td>";
        }
        body_ += "</tr>\n";
    }
    body_ += "</tbody></table>\n";
}

}  // namespace kaldex::drawings
