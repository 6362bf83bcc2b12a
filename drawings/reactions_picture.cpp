// Support reactions: the forces and moments the supports exert on the frame (global axes, as
// stored), drawn as arrows in their true direction and labelled with positive magnitudes.
#include <algorithm>
#include <cmath>

#include "common/load_cases.h"
#include "drawings/arrows.h"
#include "drawings/pictures.h"
#include "drawings/sheet.h"

namespace kaldex::drawings {

namespace {
// Arrow shafts for forces have about this length whatever the magnitude: 14 mm at 4 units per
// millimetre is 56 page units. The label carries the size.
constexpr double kReactionArrow = 14 * kUnitsPerMm;
}

// Walks the restraints twice. Pass 0 places the label of the largest reaction and draws nothing;
// pass 1 draws the arrows and places the remaining labels.
std::string reactions_picture(const Geometry& g, const DrawingUnits& u, int case_index,
                              const ResultsFile& results) {
    Sheet s(g, u,
            {g.name,
             g.date,
             "Support reactions - " + case_caption(case_index),
             {"Forces and moments the supports exert on the frame",
              "Forces in " + u.force() + ", moments in " + u.moment()}});
    s.supports();
    s.members(MemberStyle::solid);
    s.joint_dots();
    PathData shafts, heads;
    s.svg().open_group({{"class", "reactions"},
                        {"data-case", kCaseCodes[case_index]},
                        {"font-size", svg_number(kLabelSize)},
                        {"fill", "#0b6e3a"}});
    // The largest reaction is labelled first, whatever lies there; the others give way where
    // supports stand close together.
    auto shown = [&](const Restraint& r) {
        // A restraint whose joint is outside the frame or has no stored reaction is left out,
        // which keeps the index joint - 1 within the results.
        return r.joint >= 1 && r.joint <= g.nj() &&
               static_cast<std::size_t>(r.joint) <= results.reactions.size();
    };
    // The key 3 * joint + k names one component of one joint: the moment at joint 4 is 14, X at
    // joint 5 is 15. The start value -1 matches none, since joints begin at 1.
    int top_key = -1;
    double largest = 0;
    for (const Restraint& r : g.restraints) {
        if (!shown(r)) continue;
        const SixValues& q = results.reactions[static_cast<std::size_t>(r.joint - 1)];
        for (int k = 0; k < 3; ++k) {
            // The strict comparison keeps the first of equal values. If the restrained components
            // are exactly zero, the key stays -1 and pass 0 labels nothing.
            if (r.code[k] == 1 && std::fabs(q[k]) > largest) {
                largest = std::fabs(q[k]);
                top_key = 3 * r.joint + k;
            }
        }
    }
    const char* kinds[] = {"reaction-x", "reaction-y", "reaction-moment"};
    for (int pass = 0; pass < 2; ++pass) {
        for (const Restraint& r : g.restraints) {
            if (!shown(r)) continue;
            const int j = r.joint;
            const SixValues& q = results.reactions[static_cast<std::size_t>(j - 1)];
            const Point p = s.joint(j);
            for (int k = 0; k < 3; ++k) {
                const Quantity unit = k == 2 ? Quantity::moment : Quantity::force;
                if (r.code[k] != 1 || u.zero(unit, q[k])) continue;
                const bool top = 3 * j + k == top_key;
                if (pass == 0 && !top) continue;
                std::vector<Point> places;
                const char* anchor = "start";
                if (k == 0) {
                    // The arrow points along the force and ends at the joint, from outside.
                    const double dir = q[0] > 0 ? 1 : -1;
                    // With the joint at x = 400, a positive force runs from 344 to 396 and a
                    // negative one from 456 to 404. The shaft lies 6 units below the joint.
                    const Point tail{p.x - dir * kReactionArrow, p.y + 6};
                    if (pass == 1) arrow(shafts, heads, tail, {p.x - dir * 4, p.y + 6}, 9);
                    places = {{tail.x, tail.y - 5}, {tail.x, tail.y + 13}};
                    anchor = dir > 0 ? "end" : "start";
                } else if (k == 1) {
                    // An upward reaction at a joint with y = 500 starts at 582 and ends at 526,
                    // leaving 26 units beside the joint; a downward one comes from above, 418 to
                    // 474.
                    const double dir = q[1] > 0 ? -1 : 1;  // page y points down
                    const Point tip{p.x, p.y - dir * 26};
                    const Point tail{p.x, tip.y - dir * kReactionArrow};
                    if (pass == 1) arrow(shafts, heads, tail, tip, 9);
                    const double y = tail.y + (dir < 0 ? 10 : -3);
                    places = {{tail.x + 5, y}, {tail.x - 5, y}};
                } else {
                    if (pass == 1) moment_arrow(shafts, heads, p, 20, q[2] > 0);
                    places = {{p.x + 24, p.y - 16}, {p.x - 24, p.y - 16}};
                }
                // Lets the largest through in pass 0 and the others in pass 1, so a component is
                // labelled once although the largest reaches this line twice.
                if (top != (pass == 0)) continue;
                // The text shows the magnitude, while the number passed beside it is taken from
                // the signed reaction.
                s.value_label(places, u.text(unit, std::fabs(q[k])), u.shown(unit, q[k]), kinds[k],
                              top, anchor, {{"data-joint", std::to_string(j)}});
            }
        }
    }
    // The shafts need their own fill of none; the heads inherit the group's green fill.
    s.svg().path(shafts, {{"fill", "none"}, {"stroke", "#0b6e3a"}, {"stroke-width", "1.6"}});
    s.svg().path(heads, {{"stroke", "none"}});
    s.svg().close_group();
    return s.finish();
}

}  // namespace kaldex::drawings
