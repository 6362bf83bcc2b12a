/*
 * Picks the tie by the longitudinal diameter, with a small tolerance at the limit, then the least
 * of three spacings; bar_sizes must stay in ascending order.
 */
#include "design/aci318/ties.h"

#include <algorithm>

namespace kaldex::aci318 {

Ties column_ties(CodeUnits u, const Bar& longitudinal, double least_dimension) {
    const std::vector<Bar> sizes = bar_sizes(u);
    // sizes[7] is #10 (32), sizes[0] #3 (10), sizes[1] #4 (13).
    const Bar tie = longitudinal.diameter <= sizes[7].diameter + 1e-9 ? sizes[0] : sizes[1];
    return {tie, std::min({16 * longitudinal.diameter, 48 * tie.diameter, least_dimension})};
}

}  // namespace kaldex::aci318
