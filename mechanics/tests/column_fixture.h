#pragma once
// A straight column along global Y divided into equal elements, as an ElementFrame, with the
// supports of its two end joints given per freedom and an optional release at the top, for
// the second-order and buckling tests whose answers are known in closed form.
#include <array>
#include <vector>

#include "mechanics/second_order.h"

namespace kaldex::mechanics::testing {

struct Column {
    int pieces = 4;
    double length = 1;
    double ea = 1, ei = 1;
    std::array<bool, 3> fixed_base{true, true, false};  // X, Y, rz of the bottom joint
    std::array<bool, 3> fixed_top{true, false, false};
    bool released_top = false;  // the column's top end pinned to its joint
};

// Freedom of joint j (0 at the base), direction d; -1 when fixed.
inline int column_freedom(const Column& c, int j, int d) {
    int next = 0;
    for (int i = 0; i <= c.pieces; ++i) {
        for (int e = 0; e < 3; ++e) {
            const bool fixed = (i == 0 && c.fixed_base[static_cast<std::size_t>(e)]) ||
                               (i == c.pieces && c.fixed_top[static_cast<std::size_t>(e)]);
            if (i == j && e == d) return fixed ? -1 : next;
            if (!fixed) ++next;
        }
    }
    return -1;
}

inline ElementFrame column_frame(const Column& c) {
    ElementFrame f;
    f.freedoms = column_freedom(c, c.pieces, 2) + 1;
    for (int d = 0; d < 3; ++d)
        f.freedoms = std::max(f.freedoms, column_freedom(c, c.pieces, d) + 1);
    for (int p = 0; p < c.pieces; ++p) {
        FrameElement e;
        e.member = 1;
        e.axes = {c.length / c.pieces, 0, 1};
        e.ea = c.ea;
        e.ei = c.ei;
        for (int d = 0; d < 3; ++d) {
            e.freedoms[static_cast<std::size_t>(d)] = column_freedom(c, p, d);
            e.freedoms[static_cast<std::size_t>(3 + d)] = column_freedom(c, p + 1, d);
        }
        if (c.released_top && p == c.pieces - 1) e.freedoms[5] = f.freedoms++;
        f.elements.push_back(e);
    }
    return f;
}

// A vertical load (negative: downward) and a horizontal one at the top joint.
inline Eigen::VectorXd top_loads(const Column& c, const ElementFrame& f, double vertical,
                                 double horizontal) {
    Eigen::VectorXd p = Eigen::VectorXd::Zero(f.freedoms);
    if (column_freedom(c, c.pieces, 1) >= 0) p(column_freedom(c, c.pieces, 1)) = vertical;
    if (column_freedom(c, c.pieces, 0) >= 0) p(column_freedom(c, c.pieces, 0)) = horizontal;
    return p;
}

}  // namespace kaldex::mechanics::testing
