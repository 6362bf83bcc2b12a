/*
 * Writes a finished design as plain text: a heading, one row per member and a closing count. The
 * heading takes its system name from the ProjectDesign but its unit labels from DesignUnits, so
 * both arguments have to stand for the same output choice.
 */
#include <cstdio>
#include <ostream>
#include <string>

#include "design/design_program.h"

namespace kaldex::design {

void print_summary(const ProjectDesign& d, const DesignUnits& u, std::ostream& out) {
    out << "KALDEXAC: design to ACI 318-19 in " << (d.output == UnitChoice::us ? "US" : "SI")
        << " units (" << u.unit(Quantity::force).plain_label << ", "
        << u.unit(Quantity::moment).plain_label << ", "
        << u.unit(Quantity::section_size).plain_label << ", "
        << u.unit(Quantity::stress).plain_label << "), " << (d.sway ? "sway" : "non-sway")
        << " frame (" << d.sway_decided_by << ")\n";
    out << "Member  Kind    Use    Status\n";
    int ok = 0;
    for (const MemberDesign& m : d.members) {
        char use[16];
        std::snprintf(use, sizeof use, "%5.2f", m.verdict.utilisation);
        const bool good = m.verdict.status == kOk;
        ok += good ? 1 : 0;
        char head[32];
        // The std::string copy gives %s the terminated text it needs and lives until the call
        // ends.
        std::snprintf(head, sizeof head, "%6d  %-6s  ", m.member,
                      std::string(member_kind_name(m.kind)).c_str());
        out << head << (m.section ? use : "    -") << "  "
            << (good ? "OK" + (m.verdict.governing.empty() ? ""
                                                           : ", governed by " + m.verdict.governing)
                     : "NOT OK: " + m.verdict.status)
            << "\n";
    }
    // Everything without the status kOk counts as not OK, including a member whose use is shown as
    // a dash.
    const int bad = static_cast<int>(d.members.size()) - ok;
    out << ok << (ok == 1 ? " member" : " members") << " OK, " << bad << " not OK\n";
}

}  // namespace kaldex::design
