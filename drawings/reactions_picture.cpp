// Support reactions: the forces and moments the supports exert on the frame (global axes, as
// stored), drawn as arrows in their true direction and labelled with positive magnitudes.
#include <cmath>

#include "common/load_cases.h"
#include "drawings/arrows.h"
#include "drawings/pictures.h"
#include "drawings/sheet.h"

namespace kaldex::drawings {

namespace {
constexpr double kReactionArrow = 14 * kUnitsPerMm;
}

std::string reactions_picture(const Geometry& g, const DrawingUnits& u, int case_index,
                              const ResultsFile& results) {
    Sheet s(g, u,
            {g.name,
             g.date,
             "Support reactions - " + case_caption(case_index),
             {"Forces and moments the supports exert on the frame",
              "Forces in " + std::string(u.force()) + ", moments in " + u.moment()}});
    s.supports();
    s.members(MemberStyle::solid);
    s.joint_dots();
    PathData shafts, heads;
    s.svg().open_group({{"class", "reactions"},
                        {"data-case", kCaseCodes[case_index]},
                        {"font-size", svg_number(kLabelSize)},
                        {"fill", "#0b6e3a"}});
    for (const Restraint& r : g.restraints) {
        const int j = r.joint;
        if (j < 1 || j > g.nj() || static_cast<std::size_t>(j) > results.reactions.size()) {
            continue;
        }
        const SixValues& q = results.reactions[static_cast<std::size_t>(j - 1)];
        const Point p = s.joint(j);
        const Attributes joint = {{"data-joint", std::to_string(j)}};
        if (r.code[0] == 1 && !zero_at(q[0], kForceDecimals)) {
            // The arrow points along the force and ends at the joint, coming from outside.
            const double dir = q[0] > 0 ? 1 : -1;
            const Point tail{p.x - dir * kReactionArrow, p.y + 6};
            arrow(shafts, heads, tail, {p.x - dir * 4, p.y + 6}, 9);
            s.value_label({{tail.x, tail.y - 5}, {tail.x, tail.y + 13}},
                          rounded_text(std::fabs(q[0]), kForceDecimals) + " " + u.force(), q[0],
                          "reaction-x", true, dir > 0 ? "end" : "start", joint);
        }
        if (r.code[1] == 1 && !zero_at(q[1], kForceDecimals)) {
            const double dir = q[1] > 0 ? -1 : 1;  // page y points down
            const Point tip{p.x, p.y - dir * 26};
            const Point tail{p.x, tip.y - dir * kReactionArrow};
            arrow(shafts, heads, tail, tip, 9);
            s.value_label({{tail.x + 5, tail.y + (dir < 0 ? 10 : -3)},
                           {tail.x - 5, tail.y + (dir < 0 ? 10 : -3)}},
                          rounded_text(std::fabs(q[1]), kForceDecimals) + " " + u.force(), q[1],
                          "reaction-y", true, "start", joint);
        }
        if (r.code[2] == 1 && !zero_at(q[2], kForceDecimals)) {
            moment_arrow(shafts, heads, p, 20, q[2] > 0);
            s.value_label({{p.x + 24, p.y - 16}, {p.x - 24, p.y - 16}},
                          rounded_text(std::fabs(q[2]), kForceDecimals) + " " + u.moment(), q[2],
                          "reaction-moment", true, "start", joint);
        }
    }
    s.svg().path(shafts, {{"fill", "none"}, {"stroke", "#0b6e3a"}, {"stroke-width", "1.6"}});
    s.svg().path(heads, {{"stroke", "none"}});
    s.svg().close_group();
    return s.finish();
}

}  // namespace kaldex::drawings
