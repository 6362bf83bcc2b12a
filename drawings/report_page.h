#pragma once
// The HTML text of the report as it is built section by section: headings that enter the table
// of contents, paragraphs, figures and tables with their headings repeated on every printed
// page. Every section of the report writes through this.
#include <string>
#include <utility>
#include <vector>

#include "drawings/html_report.h"

namespace kaldex::drawings {

struct TocEntry {
    std::string id, text;
    int level = 1;
};

// A table cell: its text, and for a number the value it shows (carried in data-value with six
// significant digits, so that a reader or a test takes the number without parsing the text).
struct Cell {
    Cell(std::string t) : text(std::move(t)) {}  // NOLINT: a text cell, written as a string
    Cell(const char* t) : text(t) {}             // NOLINT
    Cell(std::string t, double v) : text(std::move(t)), value(v), has_value(true) {}
    std::string text;
    double value = 0;
    bool has_value = false;
};
using Rows = std::vector<std::vector<Cell>>;

class ReportPage {
  public:
    // A section (h2) or a part of one (h3), listed in the contents. A section of results
    // begins a new printed page.
    void section(const std::string& id, const std::string& title, bool new_page = false);
    void part(const std::string& id, const std::string& title);
    void para(const std::string& text);
    void note(const std::string& css_class, const std::string& text);
    void list(const std::vector<std::string>& items);
    // A picture in its own figure, listed in the contents under its section.
    void figure(const Figure& f, const std::string& id);
    // The first column is text, the others numbers (right-aligned) unless `text_columns` says
    // how many leading columns are text.
    void table(const std::vector<std::string>& heads, const Rows& rows,
               const std::string& css_class, std::size_t text_columns = 1);
    void raw(const std::string& html) { body_ += html; }

    const std::vector<TocEntry>& contents() const { return toc_; }
    const std::string& body() const { return body_; }

  private:
    std::string body_;
    std::vector<TocEntry> toc_;
};

// Text and attribute values escaped for HTML.
std::string html_escape(const std::string& s);
// "[kN·m]" for the heading of a column.
std::string in_unit(const DrawingUnits& u, Quantity q);

}  // namespace kaldex::drawings
