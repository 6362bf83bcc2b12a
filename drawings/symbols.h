#pragma once
// Support symbols by the kind of restraint, drawn at a joint on the page.
//   fixed (X, Y and rotation held): a base line with hatching under the joint;
//   pinned (X and Y held): a triangle under the joint on a hatched line;
//   roller (one translation held): the triangle on two circles, the rolling surface parallel
//   to the free direction (under the joint when Y is held, beside it when X is held);
//   a held rotation with a free translation (a guided end): the hatched base on rollers;
//   rotation held alone: a small square round the joint.
#include "common/geometry.h"
#include "drawings/page_layout.h"
#include "drawings/svg_writer.h"

namespace kaldex::drawings {

enum class SupportKind { fixed, pinned, roller, guided, rotation_only, none };
// Which translation rolls is told by `rolls_in_y` (true when X is held and Y is free).
struct SupportShape {
    SupportKind kind = SupportKind::none;
    bool rolls_in_y = false;
};
SupportShape support_shape(const Restraint& r);

void support_symbol(SvgWriter& svg, Point joint, const Restraint& r);
// The page area the symbol covers (labels keep clear of it).
Box support_box(Point joint, const Restraint& r);

}  // namespace kaldex::drawings
