#pragma once
// The printed pages of the results report: the printer line counter, the page header with the
// project and the case, and the column heading of the section that a page break interrupts.
#include <string>

#include "common/printer.h"

namespace kaldex::reports {

// Section codes; the heading of the current one is repeated on every new page.
enum class Section { none = 0, joint_loads, fixed_end, displacements, end_actions, supports };

class ResultsPages {
  public:
    // A page is full once the counter reaches this; setting it to kFull forces a new page.
    static constexpr int kPageCheck = 60;
    static constexpr int kFull = 62;

    ResultsPages(Printer& printer, std::string project, std::string date);
    Printer& printer() { return printer_; }

    // Each case starts on a new page with its title in the header.
    void start_case(std::string title);
    void new_page_next() { lines_ = kFull; }
    void count(int lines) { lines_ += lines; }
    int lines() const { return lines_; }
    Section section() const { return section_; }
    void set_section(Section s) { section_ = s; }

    // Between data lines: a new page, headed by the current section's columns, once full.
    void check();
    // A new page with the header alone, then the heading of `s`.
    void force_page(Section s);
    // A section that follows on the same page when its heading fits, else on a new page.
    void begin_section(Section s);
    // The five heading lines of `s`; it becomes the current section.
    void heading(Section s);

  private:
    void page_header();
    Printer& printer_;
    std::string project_, date_, title_;
    int lines_ = kFull;
    Section section_ = Section::none;
};

}  // namespace kaldex::reports
