/*
 * Draws the bare frame with its numbering, and builds the caption and code by which pictures name
 * a load case.
 */
#include "common/load_cases.h"
#include "drawings/pictures.h"
#include "drawings/sheet.h"

namespace kaldex::drawings {

std::string case_caption(int case_index) {
    // The same index picks the name and the code, so both tables must keep one order.
    return std::string(load_case(case_index).name) + " (" + kCaseCodes[case_index] + ")";
}

PictureSubject case_subject(int case_index) {
    return {case_caption(case_index), kCaseCodes[case_index]};
}

std::string frame_picture(const Geometry& g, const DrawingUnits& u) {
    Sheet s(g, u, {g.name, g.date, "Frame", {"Members numbered in blue, joints in italics"}});
    s.supports();
    s.members(MemberStyle::solid);
    s.joint_dots();
    s.releases();
    s.joint_numbers();
    s.member_numbers();
    return s.finish();
}

}  // namespace kaldex::drawings
