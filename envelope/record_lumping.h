#pragma once
// The lumping of whole load records onto the members of a frame: the frame in metric units and
// the station loads of every member a record names. Plain functions over plain data, shared by
// the load integration and by the check of the envelope design.
#include <vector>

#include "common/geometry.h"
#include "common/loads.h"
#include "envelope/station_loads.h"
#include "envelope/unit_factors.h"

namespace kaldex::envelope {

// What the lumping needs of the frame, converted to metric units.
struct IntegrationMember {
    int jj = 0, jk = 0;
    float length = 1;
};
struct IntegrationFrame {
    std::vector<IntegrationMember> members;  // member m at index m-1
    std::vector<Joint> joints;               // joint j at index j-1
    int nm() const { return static_cast<int>(members.size()); }
};
IntegrationFrame integration_frame(const Geometry& g, const UnitFactors& f);

// Lumps one load record (user units) on every member it names and places the station loads
// into s (member m at index m-1, stations from end J).
void lump_record(const IntegrationFrame& frame, const LoadGroupRecord& r, const UnitFactors& f,
                 std::vector<StationLoads>& s);

}  // namespace kaldex::envelope
