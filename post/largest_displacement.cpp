/*
 * Keeps a running maximum of the resultant while scanning the members in order.
 */
#include "post/largest_displacement.h"

#include <cmath>

namespace kaldex::post {

LargestDisplacement largest_displacement(const std::vector<std::vector<StationValues>>& stations) {
    LargestDisplacement out;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        for (std::size_t k = 0; k < stations[i].size(); ++k) {
            const StationValues& v = stations[i][k];
            const double d = std::hypot(double(v.dx), double(v.dy));
            // The test for member 0 accepts the first station even when nothing moves, so a frame
            // at rest still names a member.
            if (d > out.value || out.member == 0) {
                out = {d, static_cast<int>(i) + 1, k, v.station.x, v.dx, v.dy};
            }
        }
    }
    return out;
}

}  // namespace kaldex::post
