/*
 * Fills in a two-joint geometry by hand, with length and direction cosines set to agree with the
 * joint coordinates.
 */
#include "drawings/tests/column_fixture.h"

namespace kaldex::drawings::test {

Geometry cantilever_column() {
    Geometry g;
    g.name = "COLUMN";
    g.joints = {{0, 0}, {0, 4}};
    g.restraints = {{1, {1, 1, 1}}};
    g.members = {
        Member{.jj = 1, .jk = 2, .length = 4, .cos = 0, .sin = 1, .area = 0.01f, .inertia = 1e-4f}};
    return g;
}

}  // namespace kaldex::drawings::test
