#pragma once
// What the results report and the results viewer read from the project: their part of the
// geometry, the load-case titles and flags, and how stored results turn into printed values.
#include <array>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/files.h"
#include "common/results.h"

namespace kaldex::reports {

struct MemberJoints {  // joint numbers at the two ends
    int j = 0, k = 0;
};

// The geometry as far as the member records: enough to label every result line.
struct ReportGeometry {
    std::string name, date;
    int nj = 0, nm = 0;
    float alpha = 0;
    std::vector<int> restraint_joints;        // joint of each restraint record, in file order
    std::vector<MemberJoints> member_joints;  // member m at index m-1
    bool is_restrained(int joint) const;
};
ReportGeometry read_report_geometry(const Config& cfg);

// A case is reported when its report flag (records 88 to 93) is set; the temperature case
// only for a frame with a thermal coefficient.
bool case_selected(const ConfigFile& file, const ReportGeometry& g, int case_index);

// Displacements are stored in the length unit and shown in cm (metric) or inches (English).
float displacement_factor(const Config& cfg);

// Stored results follow the analysis signs; the printed values follow the engineer's
// convention: Y displacement positive downward, end J forces and supports read as the
// actions on the joint.
using Triple = std::array<float, 3>;
Triple printed_displacement(const SixValues& stored, float factor);
Triple printed_end_j(const SixValues& stored);
Triple printed_end_k(const SixValues& stored);
Triple printed_support(const SixValues& stored);

}  // namespace kaldex::reports
