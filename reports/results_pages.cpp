/*
 * Keeps the line count of the printed page and opens a new page when it is full. Callers print
 * their rows themselves, report them through count and call check between rows, so a row left
 * uncounted shifts the page break. Headings add their own five lines, and the page header sets the
 * counter back to 6.
 */
#include "results_pages.h"

#include <utility>

namespace kaldex::reports {

namespace {

struct Place {
    int column;
    const char* text;
};

// One section's heading: title line, column names and their underlines.
struct Heading {
    Place title;
    Place names[5];
    Place underlines[5];
};

const Heading& heading_of(Section s) {
    // Same order as the Section codes, since the code less 1 is the index; none has no entry and
    // must not be passed. Sections with four columns leave the fifth Place zeroed, and
    // print_places skips it by its null text.
    static const Heading kHeadings[] = {
        {{36, "JOINT LOADS"},
         {{14, "JOINT #"}, {31, "Horiz F."}, {47, "Vert F."}, {60, " Moment"}},
         {{14, "======="}, {31, "========"}, {46, "========"}, {60, "======="}}},
        {{29, "MEMBER FIXED END-ACTIONS"},
         {{9, "MEMBER"}, {23, "END"}, {34, "Axial F."}, {49, "Shear F."}, {66, "Moment"}},
         {{9, "======"}, {21, "======="}, {34, "========"}, {49, "========"}, {65, "======="}}},
        {{32, "JOINT DISPLACEMENTS"},
         {{14, "JOINT #"}, {32, "X Disp."}, {47, "Y Disp."}, {61, "Z Rot."}},
         {{14, "======="}, {31, "========"}, {46, "========"}, {60, "========"}}},
        {{32, "MEMBER END-ACTIONS"},
         {{9, "MEMBER"}, {23, "END"}, {34, "Axial F."}, {49, "Shear F."}, {66, "Moment"}},
         {{9, "======="}, {21, "======="}, {34, "========"}, {49, "========"}, {65, "======="}}},
        {{35, "SUPPORT ACTIONS"},
         {{14, "JOINT #"}, {31, "Horiz F."}, {47, "Vert F."}, {59, "  Moment"}},
         {{14, "======="}, {31, "========"}, {46, "========"}, {59, "========"}}},
    };
    return kHeadings[static_cast<int>(s) - 1];
}

void print_places(Printer& p, const Place (&places)[5]) {
    for (const Place& pl : places) {
        if (pl.text != nullptr) p.at(pl.column, pl.text);
    }
    p.line();
}

}  // namespace

ResultsPages::ResultsPages(Printer& printer, std::string project, std::string date)
    : printer_(printer), project_(std::move(project)), date_(std::move(date)) {}

void ResultsPages::start_case(std::string title) {
    title_ = std::move(title);
    // Only marks the page as full. Nothing is printed until a section needs room, so a refused
    // case leaves no empty page.
    lines_ = kFull;
    section_ = Section::none;
}

void ResultsPages::page_header() {
    printer_.form_feed();
    heading_box(printer_);
    printer_.line();
    printer_.line_at(10, project_);
    printer_.at(10, date_);
    printer_.at(49, "CASE --> " + title_);
    printer_.line();
    printer_.line();
    lines_ = 6;
}

void ResultsPages::check() {
    if (lines_ < kPageCheck) return;
    page_header();
    if (section_ != Section::none) heading(section_);
}

void ResultsPages::force_page(Section s) {
    // Cleared first, or check would print the old section's heading above the new one.
    section_ = Section::none;
    lines_ = kFull;
    check();
    heading(s);
}

void ResultsPages::begin_section(Section s) {
    // With 56 lines used the heading ends at 61 and stays; with 57 it moves to a new page. A
    // counter set to kFull also ends up there.
    if (lines_ + 5 > 61) {
        force_page(s);
    } else {
        heading(s);
    }
}

void ResultsPages::heading(Section s) {
    section_ = s;
    const Heading& h = heading_of(s);
    printer_.line();
    printer_.line_at(h.title.column, h.title.text);
    printer_.line();
    print_places(printer_, h.names);
    print_places(printer_, h.underlines);
    lines_ += 5;
}

}  // namespace kaldex::reports
