/*
 * Converts a frame to metric units, then spreads one load record over the members it names. For
 * each entry the working end and cosine come first, since both the lumping and the placing into
 * station loads depend on them.
 */
#include "envelope/record_lumping.h"

#include <cstdlib>

namespace kaldex::envelope {

IntegrationFrame integration_frame(const Geometry& g, const UnitFactors& f) {
    IntegrationFrame frame;
    for (const Member& m : g.members) frame.members.push_back({m.jj, m.jk, m.length * f.length});
    for (const Joint& j : g.joints) frame.joints.push_back({j.x * f.length, j.y * f.length});
    return frame;
}

void lump_record(const IntegrationFrame& frame, const LoadGroupRecord& r, const UnitFactors& f,
                 std::vector<StationLoads>& s) {
    const MetricLoads loads = metric_loads(r, f);
    for (int entry : r.members) {
        // Entry -3 means member 3 at index 2; an entry of 0 would make at() throw.
        const IntegrationMember& m = frame.members.at(std::abs(entry) - 1);
        WorkingOrientation w = working_orientation(
            frame.joints.at(m.jj - 1), frame.joints.at(m.jk - 1), m.length, r.horizontal());
        StationLoads q = lump_loads(loads, m.length, w.cosine);
        place_station_loads(s.at(std::abs(entry) - 1), q, entry < 0, w.start_at_j, r.horizontal());
    }
}

}  // namespace kaldex::envelope
