/*
 * Narrows a first-order result from double to float, keeping the order, so that record i belongs
 * to joint or member i of the result.
 */
#include "mechanics/stored_form.h"

namespace kaldex::mechanics {

namespace {

// A joint has three values, so the last three places of its record are zero.
SixValues joint_record(const std::array<double, 3>& v) {
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), 0, 0, 0};
}

}  // namespace

ResultsFile stored_form(const FirstOrder& r) {
    ResultsFile out;
    for (const auto& d : r.displacements) out.joints.push_back(joint_record(d));
    for (const Vector6& a : r.end_actions) {
        SixValues s{};
        for (int i = 0; i < 6; ++i) s[static_cast<std::size_t>(i)] = static_cast<float>(a(i));
        out.members.push_back(s);
    }
    for (const auto& q : r.reactions) out.reactions.push_back(joint_record(q));
    return out;
}

}  // namespace kaldex::mechanics
