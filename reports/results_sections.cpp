/*
 * Prints the lists of a case row by row, turning stored values into printed ones and adding the
 * rows to the shared page counter. Each list gets its heading first, either from a page check with
 * the section already set or from begin_section. The checks between rows then let a page break
 * repeat that heading before the list goes on.
 */
#include "results_sections.h"

#include "common/numfmt.h"

namespace kaldex::reports {

namespace {

constexpr const char* kNumber = "###";
constexpr const char* kJointLoad = "############";
constexpr const char* kAction = "##########";
constexpr const char* kDisplacement = "#####.######";

// Ends the line, so the joint or member number has to be placed before the call.
void values_at(Printer& p, const char* format, const Triple& v, int c1, int c2, int c3) {
    p.at(c1, hash_format(format, v[0]));
    p.at(c2, hash_format(format, v[1]));
    p.at(c3, hash_format(format, v[2]));
    p.line();
}

// Two lines per member: number and end J with its actions, then end K with its actions.
void member_pair(ResultsPages& pages, int m, const MemberJoints& ends, const SixValues& stored) {
    Printer& p = pages.printer();
    p.at(11, hash_format(kNumber, m));
    p.at(23, hash_format(kNumber, ends.j));
    values_at(p, kAction, printed_end_j(stored), 32, 47, 62);
    p.at(23, hash_format(kNumber, ends.k));
    values_at(p, kAction, printed_end_k(stored), 32, 47, 62);
    // Checks come only between members, so a pair is not split: one that starts at a count of 59
    // ends at 61, and the next check breaks the page.
    pages.count(2);
}

}  // namespace

void print_joint_loads(ResultsPages& pages, const std::vector<JointLoad>& loads) {
    Printer& p = pages.printer();
    pages.set_section(Section::joint_loads);
    // The heading comes from this check alone, so the counter must be full on entry, as start_case
    // leaves it.
    pages.check();
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const JointLoad& l = loads[i];
        p.at(16, hash_format(kNumber, l.joint));
        values_at(p, kJointLoad, {l.h, -l.v, l.m}, 27, 42, 55);
        pages.count(1);
        // No check after the last row: if that row filled the page, a new one would come out with
        // a heading and nothing below it.
        if (i + 1 < loads.size()) pages.check();
    }
}

void print_fixed_end_actions(ResultsPages& pages, const ReportGeometry& g, const FixedEndFile& fea,
                             const std::vector<bool>& loaded) {
    pages.new_page_next();
    // Must be set before the check, which then prints the page header and this heading together.
    pages.set_section(Section::fixed_end);
    pages.check();
    for (int m = 1; m <= g.nm; ++m) {
        if (!loaded[m]) continue;
        member_pair(pages, m, g.member_joints[m - 1], fea.fixed_end[m - 1]);
        if (m != g.nm) pages.check();
    }
}

void print_displacements(ResultsPages& pages, const ReportGeometry& g, const ResultsFile& r,
                         float factor) {
    Printer& p = pages.printer();
    pages.begin_section(Section::displacements);
    for (int j = 1; j <= g.nj; ++j) {
        p.at(16, hash_format(kNumber, j));
        values_at(p, kDisplacement, printed_displacement(r.joints[j - 1], factor), 27, 42, 56);
        pages.count(1);
        if (j != g.nj) pages.check();
    }
}

void print_end_actions(ResultsPages& pages, const ReportGeometry& g, const ResultsFile& r) {
    pages.begin_section(Section::end_actions);
    for (int m = 1; m <= g.nm; ++m) {
        member_pair(pages, m, g.member_joints[m - 1], r.members[m - 1]);
        if (m != g.nm) pages.check();
    }
}

void print_support_actions(ResultsPages& pages, const ReportGeometry& g, const ResultsFile& r) {
    Printer& p = pages.printer();
    pages.begin_section(Section::supports);
    for (int j = 1; j <= g.nj; ++j) {
        // Walking the joints and not the restraint records gives one row per joint, even when a
        // joint has several records.
        if (!g.is_restrained(j)) continue;
        p.at(16, hash_format(kNumber, j));
        values_at(p, kAction, printed_support(r.reactions[j - 1]), 29, 44, 57);
        pages.count(1);
        if (j != g.nj) pages.check();
    }
}

}  // namespace kaldex::reports
