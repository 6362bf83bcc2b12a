#pragma once
// The largest displacement of a case: the largest resultant of the global translations dX, dY
// at the stations along the members, so that the sag of a loaded span counts, not only the
// joints. One quantity for every output that names "the largest displacement".
#include <cstddef>
#include <vector>

#include "post/stations.h"

namespace kaldex::post {

struct LargestDisplacement {
    double value = 0;  // sqrt(dX² + dY²), length unit
    int member = 0;    // 0 when the frame has no station at all
    std::size_t station = 0;
    double x = 0;           // from end J of the member
    double dx = 0, dy = 0;  // the translations there
};

// Over the stations of every member (index m-1); the first of equal values wins.
LargestDisplacement largest_displacement(const std::vector<std::vector<StationValues>>& stations);

}  // namespace kaldex::post
