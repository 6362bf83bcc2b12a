/*
 * Classifies a joint's restraint codes into a support kind and draws that kind as one SVG group.
 * The shapes are laid out in local coordinates, with the joint at the origin and depth growing
 * away from it, and one turn puts them under the joint or to its left. The drawing and the box for
 * labels both start from the same classification, so they agree on the side.
 */
#include "drawings/symbols.h"

namespace kaldex::drawings {

namespace {

constexpr double kHalf = 9;      // half width of a symbol
constexpr double kHeight = 12;   // triangle height
constexpr double kRoller = 2.6;  // roller radius

// Turns a symbol drawn for "under the joint" (page y down) into "left of the joint".
Point turn(Point joint, Point local, bool beside) {
    if (!beside) return {joint.x + local.x, joint.y + local.y};
    // Depth becomes distance to the left and local x runs down the page: joint (100, 50) with
    // local (9, 12) gives (88, 59).
    return {joint.x - local.y, joint.y + local.x};
}

void hatched_base(SvgWriter& svg, Point j, double depth, bool beside) {
    PathData d;
    d.move(turn(j, {-kHalf - 3, depth}, beside)).line(turn(j, {kHalf + 3, depth}, beside));
    // x takes -12, -8 and so on up to 8, so the last stroke starts at 12, the end of the base
    // line.
    for (double x = -kHalf - 3; x < kHalf + 3; x += 4) {
        d.move(turn(j, {x + 4, depth}, beside)).line(turn(j, {x, depth + 4}, beside));
    }
    svg.path(d);
}

void triangle(SvgWriter& svg, Point j, bool beside) {
    svg.polygon({turn(j, {0, 0}, beside), turn(j, {-kHalf, kHeight}, beside),
                 turn(j, {kHalf, kHeight}, beside)},
                {{"fill", "white"}});
}

void rollers(SvgWriter& svg, Point j, double depth, bool beside) {
    svg.circle(turn(j, {-kHalf / 2, depth + kRoller}, beside), kRoller);
    svg.circle(turn(j, {kHalf / 2, depth + kRoller}, beside), kRoller);
}

}  // namespace

SupportShape support_shape(const Restraint& r) {
    const bool x = r.code[0] == 1, y = r.code[1] == 1, rot = r.code[2] == 1;
    SupportShape s;
    if (x && y) {
        s.kind = rot ? SupportKind::fixed : SupportKind::pinned;
    } else if (x || y) {
        s.kind = rot ? SupportKind::guided : SupportKind::roller;
        // Exactly one of x and y is held here, so x alone decides the side.
        s.rolls_in_y = x;
    } else if (rot) {
        s.kind = SupportKind::rotation_only;
    }
    return s;
}

void support_symbol(SvgWriter& svg, Point j, const Restraint& r) {
    const SupportShape s = support_shape(r);
    const bool beside = s.rolls_in_y;
    // Indexed by the enum value, so the order must follow SupportKind.
    const char* kinds[] = {"fixed", "pinned", "roller", "guided", "rotation", "none"};
    svg.open_group({{"class", "support"},
                    {"data-kind", kinds[static_cast<int>(s.kind)]},
                    {"data-joint", std::to_string(r.joint)}});
    switch (s.kind) {
        case SupportKind::fixed:
            hatched_base(svg, j, 0, false);
            break;
        case SupportKind::pinned:
            triangle(svg, j, false);
            hatched_base(svg, j, kHeight, false);
            break;
        case SupportKind::roller:
            triangle(svg, j, beside);
            rollers(svg, j, kHeight, beside);
            // 12 + 2 x 2.6 = 17.2, so the circles touch both the triangle and this line.
            hatched_base(svg, j, kHeight + 2 * kRoller, beside);
            break;
        case SupportKind::guided:
            hatched_base(svg, j, 0, beside);
            rollers(svg, j, 4, beside);
            hatched_base(svg, j, 4 + 2 * kRoller, beside);
            break;
        case SupportKind::rotation_only:
            svg.rect({j.x - 5, j.y - 5}, 10, 10);
            break;
        case SupportKind::none:
            break;
    }
    svg.close_group();
}

Box support_box(Point j, const Restraint& r) {
    const SupportShape s = support_shape(r);
    // The depth of the roller symbol with its hatching, 12 + 5.2 + 4 = 21.2, is used for each
    // kind.
    const double depth = kHeight + 2 * kRoller + 4;
    if (s.rolls_in_y) return {j.x - depth, j.y - kHalf - 3, j.x, j.y + kHalf + 3};
    return {j.x - kHalf - 3, j.y, j.x + kHalf + 3, j.y + depth};
}

}  // namespace kaldex::drawings
