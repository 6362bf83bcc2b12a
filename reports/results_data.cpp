/*
 * Reduces the project's geometry to labels and joint numbers, picks the load cases to show and
 * turns stored sets of six values into printed triples. read_report_geometry comes first, because
 * case_selected needs its alpha. The printed functions keep no state and only pick, scale or
 * negate values.
 */
#include "results_data.h"

#include <algorithm>

#include "common/geometry.h"
#include "common/project_files.h"

namespace kaldex::reports {

bool ReportGeometry::is_restrained(int joint) const {
    return std::find(restraint_joints.begin(), restraint_joints.end(), joint) !=
           restraint_joints.end();
}

ReportGeometry read_report_geometry(const Config& cfg) {
    Geometry g = read_geometry(geometry_file(cfg), GeometryExtent::members);
    ReportGeometry r;
    r.name = g.name;
    r.date = g.date;
    r.nj = g.nj();
    r.nm = g.nm();
    r.alpha = g.alpha;
    for (const Restraint& rs : g.restraints) r.restraint_joints.push_back(rs.joint);
    for (const Member& m : g.members) r.member_joints.push_back({m.jj, m.jk});
    return r;
}

// case_index counts from 1, so case 1 reads record kReportCase1 itself.
bool case_selected(const ConfigFile& file, const ReportGeometry& g, int case_index) {
    if (!file.case_flag(record::kReportCase1 + case_index - 1)) return false;
    return !temperature_case_left_out(case_index, g.alpha);
}

float displacement_factor(const Config& cfg) {
    return cfg.metric() ? 100.0f : 12.0f;
}

Triple printed_displacement(const SixValues& s, float factor) {
    return {s[0] * factor, -s[1] * factor, s[2]};
}
Triple printed_end_j(const SixValues& s) {
    return {-s[0], s[1], -s[2]};
}
// Indexes 3 to 5 belong to end K, with signs opposite to end J.
Triple printed_end_k(const SixValues& s) {
    return {s[3], -s[4], s[5]};
}
Triple printed_support(const SixValues& s) {
    return {-s[0], s[1], -s[2]};
}

}  // namespace kaldex::reports
