/*
 * Prints the tables of the geometry report and breaks them into pages. A run prints the page
 * header and summary, then each section in a fixed order. The rows go through one routine that
 * counts lines and starts a new page when the count reaches 60. The current section is remembered,
 * so a page begun in the middle of a table repeats that table's heading. The count is kept by
 * hand: code that prints more or fewer lines must change it to match.
 */
#include "geometry_report_pages.h"

#include <algorithm>
#include <string>

#include "common/numfmt.h"
#include "geometry_report_box.h"
#include "geometry_report_line.h"

namespace kaldex::reports {

namespace {

// The value none holds until the first table starts, so the first page header is not followed by a
// table heading.
enum class Section { none, joints, section_types, members, restraints, pinned };

// Columns of the types-of-sections table, which depend on which kinds of section exist.
struct SectionTableLayout {
    bool rectangular = false, other = false;
    // Columns of a kind of section that the frame lacks stay 0 and are not used, because the
    // heading tests the flags and the rows test the counts.
    int rect_title = 0, size_title = 0, rect_type = 0, size = 0;
    int other_title = 0, properties_title = 0, other_type = 0, values = 0;
};

// A kind that stands alone gets columns near the middle of the page; when both exist, rectangular
// sections go on the left and the others on the right. With neither kind the first branch is
// taken, but both flags are false and the heading names no columns.
SectionTableLayout section_table_layout(const Geometry& g) {
    SectionTableLayout t;
    t.rectangular = g.nrs() > 0;
    t.other = g.nos() > 0;
    if (!t.other) {
        t.rect_title = 30, t.size_title = 40, t.rect_type = 31, t.size = 40;
    } else if (!t.rectangular) {
        t.other_title = 22, t.properties_title = 39, t.other_type = 23, t.values = 32;
    } else {
        t.rect_title = 3, t.size_title = 14, t.rect_type = 4, t.size = 13;
        t.other_title = 34, t.properties_title = 52, t.other_type = 35, t.values = 45;
    }
    return t;
}

class GeometryPages {
  public:
    GeometryPages(Printer& p, const Geometry& g, const Config& cfg)
        : p_(p), g_(g), cfg_(cfg), table_(section_table_layout(g)) {}

    // The header must come first because it sets the line count that the summary and the sections
    // add to. Pinned members are left out when there are none, whereas the other sections print
    // their heading even without rows.
    void print() {
        page_header();
        summary();
        joints();
        section_types();
        members();
        restraints();
        if (g_.np() > 0) pinned();
    }

  private:
    // The line counter starts at 7 on every page; a section's heading adds 5.
    void page_header() {
        p_.form_feed();
        heading_box(p_);
        p_.newline();
        p_.line_at(10, g_.name);
        p_.line(PrintLine().at(10, g_.date).at(60, "[ GEOMETRY ]").str());
        p_.newline(2);
        lines_ = 7;
        // On a continued page the heading brings the count from 7 to 12, which leaves 48 rows
        // before it reaches 60.
        if (section_ != Section::none) heading();
    }

    void page_check() {
        if (lines_ >= 60) page_header();
    }

    // The page check is skipped after the last row, so a table that ends exactly at the foot does
    // not start a page holding only its heading. The count may then stay at 60 or more, and the
    // next open_section moves to a new page.
    void print_row(const PrintLine& l, bool last) {
        p_.line(l.str());
        ++lines_;
        if (!last) page_check();
    }

    // Starts a section: on a new page when its heading would not fit below `limit`.
    void open_section(Section s, int limit, bool blank_first = false) {
        // Set before the page check, because a new page prints the heading of whichever section is
        // current.
        section_ = s;
        if (lines_ + 5 > limit) {
            // Forces the check below to start a page even when the true count is under 60. For
            // example, at 57 lines with a limit of 61, 57 + 5 is 62 and the heading moves to the
            // next page, where page_header prints it.
            lines_ = 62;
            page_check();
        } else {
            if (blank_first) p_.newline();
            heading();
        }
    }

    void heading() {
        p_.newline();
        switch (section_) {
            case Section::joints:
                joints_heading();
                break;
            case Section::section_types:
                section_types_heading();
                break;
            case Section::members:
                members_heading();
                break;
            case Section::restraints:
                restraints_heading();
                break;
            case Section::pinned:
                pinned_heading();
                break;
            case Section::none:
                break;
        }
        // One blank line above plus the four lines that each section heading prints: title, blank,
        // column names and underlines. A heading of another length needs a different figure here.
        lines_ += 5;
    }

    void joints_heading() {
        const std::string length = cfg_.length_unit();
        p_.line_at(31, " JOINT COORDINATES ");
        p_.newline();
        p_.line(PrintLine()
                    .at(13, "JOINT #")
                    .at(38, "X [" + length + "]")
                    .at(61, "Y [" + length + "]")
                    .str());
        p_.line(PrintLine().at(13, "=======").at(36, "==========").at(59, "==========").str());
    }

    void section_types_heading() {
        p_.line_at(33, "TYPES OF SECTIONS");
        p_.newline();
        PrintLine names, underlines;
        if (table_.rectangular) {
            names.at(table_.rect_title, "TYPE #").at(table_.size_title, "SECTION (BxH)");
            underlines.at(table_.rect_title, "======").at(table_.size_title, "=============");
        }
        if (table_.other) {
            names.at(table_.other_title, "TYPE #").at(table_.properties_title, "PROPERTIES (I,A)");
            // The underline starts 8 columns before the title to cover the values beneath it. With
            // both kinds present it runs from column 44 to 75, and the values, 31 characters wide
            // while they fit their masks, fill 45 to 75.
            underlines.at(table_.other_title, "======")
                .at(table_.properties_title - 8, std::string(32, '='));
        }
        p_.line(names.str());
        p_.line(underlines.str());
    }

    void members_heading() {
        const std::string length = cfg_.length_unit();
        p_.line_at(15, "MEMBER INFORMATION, ORIENTATION AND PROPERTIES ");
        p_.newline();
        p_.line(PrintLine()
                    .at(0, "MEMB #")
                    .at(8, "End J")
                    .at(15, "End K")
                    .at(22, "TYPE")
                    .at(29, "Inert [" + length + "4]")
                    .at(45, "Area [" + length + "2]")
                    .at(58, "Length")
                    .at(67, " SIN ")
                    .at(75, " COS ")
                    .str());
        p_.line(PrintLine()
                    .at(0, "======")
                    .at(8, "=====")
                    .at(15, "=====")
                    .at(22, "====")
                    .at(29, "===========")
                    .at(44, "===========")
                    .at(58, "======")
                    .at(67, "=====")
                    .at(75, "=====")
                    .str());
    }

    void restraints_heading() {
        p_.line_at(33, "RESTRICTED JOINTS");
        p_.newline();
        p_.line(PrintLine()
                    .at(13, "JOINT #")
                    .at(32, "X Disp.")
                    .at(47, "Y Disp.")
                    .at(62, "Z Rot.")
                    .str());
        p_.line(PrintLine()
                    .at(13, "=======")
                    .at(32, "=======")
                    .at(47, "=======")
                    .at(62, "======")
                    .str());
    }

    void pinned_heading() {
        p_.line_at(34, "PINNED MEMBERS");
        p_.newline();
        p_.line(PrintLine()
                    .at(13, "MEMBER #")
                    .at(34, "ENDS  J/K")
                    .at(49, "END JJ")
                    .at(62, "END JK")
                    .str());
        p_.line(PrintLine()
                    .at(13, "========")
                    .at(32, "=============")
                    .at(47, "==========")
                    .at(60, "==========")
                    .str());
    }

    void summary() {
        p_.line(
            PrintLine()
                .at(1, "  #  MEMBERS")
                .at(17, "#  JOINTS")
                .at(29, "#  RESTRIC. JOINTS")
                .at(52, std::string("E [") + cfg_.force_unit() + "/" + cfg_.section_unit() + "2]")
                .at(68, "THERMAL C.")
                .str());
        p_.rule('=', 78);
        p_.line(PrintLine()
                    .at(6, free_int(g_.nm()))
                    .at(19, free_int(g_.nj()))
                    .at(37, free_int(g_.nr()))
                    .at(51, free_single(g_.e))
                    .at(67, free_single(g_.alpha))
                    .str());
        p_.newline();
        // Counts the names, the rule, the values and the blank line, taking the first page from 7
        // to 11.
        lines_ += 4;
    }

    void joints() {
        section_ = Section::joints;
        heading();
        for (int j = 1; j <= g_.nj(); ++j) {
            const Joint& p = g_.joint(j);
            print_row(PrintLine()
                          .at(14, hash_format("####", j))
                          .at(37, hash_format("###.##", p.x))
                          .at(60, hash_format("###.##", p.y)),
                      j == g_.nj());
        }
    }

    void section_types() {
        open_section(Section::section_types, 60);
        // The two kinds share rows side by side, so the longer list sets the number of rows and
        // the shorter one leaves its half blank.
        const int rows = std::max(g_.nrs(), g_.nos());
        for (int k = 1; k <= rows; ++k) {
            PrintLine l;
            if (k <= g_.nrs()) {
                const RectangularSection& s = g_.rectangular[k - 1];
                l.at(table_.rect_type, hash_format("###", k))
                    .at(table_.size, hash_format("####", s.b) + "   x " + hash_format("####", s.h));
            }
            if (k <= g_.nos()) {
                const OtherSection& s = g_.other[k - 1];
                // Numbering runs on from the rectangular sections: with 2 of those, the first
                // other section is type 3.
                l.at(table_.other_type, hash_format("###", g_.nrs() + k))
                    .at(table_.values, hash_format("####.########", s.inertia) + "  -  " +
                                           hash_format("####.########", s.area));
            }
            print_row(l, k == rows);
        }
    }

    void members() {
        open_section(Section::members, 62);
        for (int m = 1; m <= g_.nm(); ++m) {
            const Member& mb = g_.member(m);
            print_row(PrintLine()
                          .at(2, hash_format("###", m))
                          .at(9, hash_format("###", mb.jj))
                          .at(16, hash_format("###", mb.jk))
                          .at(22, hash_format("###", mb.section))
                          .at(28, hash_format("###.########", mb.inertia))
                          .at(43, hash_format("###.########", mb.area))
                          .at(58, hash_format("###.##", mb.length))
                          .at(66, hash_format("##.###", mb.sin))
                          .at(74, hash_format("##.###", mb.cos)),
                      m == g_.nm());
        }
    }

    void restraints() {
        open_section(Section::restraints, 61);
        for (int k = 0; k < g_.nr(); ++k) {
            const Restraint& r = g_.restraints[k];
            print_row(PrintLine()
                          .at(16, hash_format("##", r.joint))
                          .at(34, hash_format("##", r.code[0]))
                          .at(49, hash_format("##", r.code[1]))
                          .at(64, hash_format("##", r.code[2])),
                      k + 1 == g_.nr());
        }
    }

    void pinned() {
        // On the same page a blank line sets the pinned members off the restraint table.
        open_section(Section::pinned, 61, true);
        for (int k = 0; k < g_.np(); ++k) {
            const PinnedMember& pm = g_.pinned[k];
            // The pinned record gives only the member number and its release codes, so the end
            // joints are looked up in the member itself.
            const Member& mb = g_.member(pm.member);
            print_row(PrintLine()
                          .at(15, hash_format("###", pm.member))
                          .at(32, hash_format("###", mb.jj) + "   / " + hash_format("###", mb.jk))
                          .at(50, hash_format("##", pm.release_j))
                          .at(63, hash_format("##", pm.release_k)),
                      k + 1 == g_.np());
        }
    }

    Printer& p_;
    const Geometry& g_;
    const Config& cfg_;
    const SectionTableLayout table_;
    // Lines counted on the current page, including the space taken by headings; page_header resets
    // it.
    int lines_ = 0;
    Section section_ = Section::none;
};

}  // namespace

void print_geometry_pages(Printer& p, const Geometry& g, const Config& cfg) {
    // A fresh object for each call starts with no section and a zero count, and its references
    // need to last only until print returns.
    GeometryPages(p, g, cfg).print();
}

}  // namespace kaldex::reports
