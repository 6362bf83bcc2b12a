#pragma once
// Lumping of a member's transverse loads into ten station loads: one at each end and one at
// the middle of each of the eight equal stretches, each stretch's share passed to its
// neighbouring stations by the lever rule.
#include <array>
#include <vector>

#include "common/geometry.h"
#include "common/loads.h"
#include "envelope/unit_factors.h"

namespace kaldex::envelope {

inline constexpr int kStations = 10;
// Index k-1 holds station k: 1 at the working start (or end J), 10 at the other end.
using StationLoads = std::array<float, kStations>;

// Station positions from the working start: 0, the eight stretch middles, the length.
StationLoads station_positions(float length);

struct MetricPoint {
    float position = 0, value = 0;  // m, kg
};
// A load record's mechanical loads in metric units (positions m, intensities kg/m, forces kg).
struct MetricLoads {
    std::vector<DistributedLoad> distributed;
    std::vector<MetricPoint> points;
};
MetricLoads metric_loads(const LoadGroupRecord& r, const UnitFactors& f);

// The end the loads of a record are measured from: the end with the smaller X for vertical-load
// records, the smaller Y for horizontal-load ones (end J when equal), and the member's direction
// cosine from there in the record's direction (ca or sa).
struct WorkingOrientation {
    bool start_at_j = true;
    float cosine = 1;
};
WorkingOrientation working_orientation(const Joint& j, const Joint& k, float length,
                                       bool horizontal_record);

// Station loads Q of one record's loads on a member, in working-orientation order. `cosine` is
// the working direction cosine; when it is zero the record cannot load the member (its loads
// would lie on a projection of zero length) and nothing is lumped.
StationLoads lump_loads(const MetricLoads& loads, float length, float cosine);

// Puts Q into the member's station loads S (from end J), by the sign of the member entry and
// the working start: a vertical-load record replaces S, a horizontal-load record adds to it.
void place_station_loads(StationLoads& s, const StationLoads& q, bool negative_entry,
                         bool start_at_j, bool horizontal_record);

}  // namespace kaldex::envelope
