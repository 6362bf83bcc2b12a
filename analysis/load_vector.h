#pragma once
// One load case turned into member fixed-end actions and the load vector of the frame.
#include <functional>
#include <vector>

#include "common/geometry.h"
#include "common/loads.h"
#include "common/results.h"

namespace kaldex::analysis {

struct CaseActions {
    std::vector<float> load;           // 3*NJ values in degree-of-freedom order
    std::vector<SixValues> fixed_end;  // member m at index m - 1
};

// The fixed-end actions of every member and the joint loads plus the equivalent joint loads of
// the member loads. `e` is per m^2 (or ft^2). `on_member(n)` is called each time a further
// loaded member is reached (the second record of an inclined group repeats its members and is
// not counted again).
CaseActions case_actions(const Geometry& g, float e, const std::vector<JointLoad>& joints,
                         const std::vector<LoadGroupRecord>& records, bool temperature,
                         const std::function<void(int)>& on_member = {});

// The vector reordered by equation number: value k is the component of the freedom whose
// equation number is k.
std::vector<float> in_equation_order(const std::vector<float>& by_freedom,
                                     const std::vector<int>& equation);

}  // namespace kaldex::analysis
