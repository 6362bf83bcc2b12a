/*
 * Splits members into equal collinear pieces, carries their loads onto the pieces and folds the
 * solved result back onto the undivided members. divide_members sets the numbering the other two
 * functions rely on: the original joints come first, the inside joints follow, and a piece has the
 * same index in `pieces` as in the divided model's members. So divided_loads needs loads indexed
 * like the undivided model, and gathered needs a result solved on that same divided model.
 */
#include "mechanics/member_divisions.h"

#include <algorithm>

namespace kaldex::mechanics {

DividedModel divide_members(const FrameModel& model, const std::vector<int>& pieces) {
    DividedModel out;
    out.model.joints = model.joints;
    out.model.project_joints = model.project_joints;
    for (std::size_t m = 0; m < model.members.size(); ++m) {
        const ModelMember& member = model.members[m];
        const double l = member.axes.length;
        // A bar carries its force along its axis only: pieces of it would be joints nothing
        // holds across it.
        const bool bar = member.released_j && member.released_k;
        // A count of 0 or less gives one piece. A list shorter than the members throws from at(),
        // except that a bar never looks its entry up.
        const int n = bar ? 1 : std::max(1, pieces.at(m));
        const ModelJoint& j = model.joints.at(static_cast<std::size_t>(member.j));
        const ModelJoint& k = model.joints.at(static_cast<std::size_t>(member.k));
        std::vector<int> along{member.j};
        std::vector<double> positions{0};
        for (int i = 1; i < n; ++i) {
            // With l = 6 and n = 3 the shares are 1/3 and 2/3, so the positions become {0, 2, 4,
            // 6}: n + 1 entries, piece i lying between entries i and i + 1.
            const double share = static_cast<double>(i) / n;
            ModelJoint inside;
            inside.x = j.x + (k.x - j.x) * share;
            inside.y = j.y + (k.y - j.y) * share;
            // Read before the joint is pushed, so it is the index that joint is about to get.
            along.push_back(static_cast<int>(out.model.joints.size()));
            positions.push_back(l * share);
            out.model.joints.push_back(inside);
        }
        along.push_back(member.k);
        positions.push_back(l);
        std::vector<int> own;
        for (int i = 0; i < n; ++i) {
            ModelMember piece = member;
            piece.j = along[static_cast<std::size_t>(i)];
            piece.k = along[static_cast<std::size_t>(i + 1)];
            piece.axes.length = l / n;
            // The releases are the member's ends: only the end pieces keep them.
            piece.released_j = i == 0 && member.released_j;
            piece.released_k = i == n - 1 && member.released_k;
            own.push_back(static_cast<int>(out.model.members.size()));
            out.model.members.push_back(piece);
            out.pieces.push_back({static_cast<int>(m), positions[static_cast<std::size_t>(i)],
                                  positions[static_cast<std::size_t>(i + 1)]});
        }
        out.pieces_of.push_back(own);
        out.joints_along.push_back(along);
        out.positions_along.push_back(positions);
    }
    return out;
}

DividedModel divide_members(const FrameModel& model, int pieces) {
    return divide_members(model, std::vector<int>(model.members.size(), pieces));
}

namespace {

// The part of a line load that lies on the piece from a to b, measured from the piece's start.
void cut_line(const LineLoad& q, double a, double b, std::vector<LineLoad>& out) {
    const double x1 = std::max(q.x1, a), x2 = std::min(q.x2, b);
    // Also stops a load of zero length, so the division by `span` below never meets a zero.
    if (!(x2 > x1)) return;
    const double span = q.x2 - q.x1;
    // A load from 1 to 5 growing from 0 to 8, cut to the piece from 2 to 4, has the values 2 and 6
    // and is stored from 0 to 2.
    auto at = [&](double v1, double v2, double x) { return v1 + (v2 - v1) * (x - q.x1) / span; };
    out.push_back({x1 - a, x2 - a, at(q.qx1, q.qx2, x1), at(q.qx1, q.qx2, x2), at(q.qy1, q.qy2, x1),
                   at(q.qy1, q.qy2, x2)});
}

}  // namespace

LoadSet divided_loads(const DividedModel& divided, const LoadSet& loads) {
    LoadSet out = empty_loads(divided.model);
    std::copy(loads.joints.begin(), loads.joints.end(), out.joints.begin());
    for (std::size_t m = 0; m < divided.pieces_of.size(); ++m) {
        const MemberLoading& on = loads.members.at(m);
        const std::vector<int>& own = divided.pieces_of[m];
        for (std::size_t i = 0; i < own.size(); ++i) {
            const Piece& piece = divided.pieces[static_cast<std::size_t>(own[i])];
            MemberLoading& to = out.members[static_cast<std::size_t>(own[i])];
            for (const LineLoad& q : on.lines) cut_line(q, piece.start, piece.end, to.lines);
            for (const PointLoad& p : on.points) {
                const bool first = i == 0;
                const bool last = i + 1 == own.size();
                // The half-open test counts a load once: with pieces meeting at 2, a load at 2
                // passes `<=` on the first and fails `>` on the second. `first` lets in a load at
                // 0, and `last` keeps one that rounding puts just past end K.
                if ((p.x > piece.start || first) && (p.x <= piece.end || last)) {
                    to.points.push_back({p.x - piece.start, p.px, p.py});
                }
            }
            to.thermal_strain = on.thermal_strain;
            to.thermal_curvature = on.thermal_curvature;
        }
    }
    return out;
}

FirstOrder gathered(const DividedModel& divided, const FrameModel& original,
                    const FirstOrder& on_pieces) {
    FirstOrder out;
    const std::size_t nj = original.joints.size();
    out.displacements.assign(on_pieces.displacements.begin(),
                             on_pieces.displacements.begin() + static_cast<std::ptrdiff_t>(nj));
    out.reactions.assign(on_pieces.reactions.begin(),
                         on_pieces.reactions.begin() + static_cast<std::ptrdiff_t>(nj));
    out.residual = on_pieces.residual;
    for (const std::vector<int>& own : divided.pieces_of) {
        // `own` holds at least one piece, so front and back exist; for an undivided member they
        // are the same piece and its end actions come back unchanged.
        const Vector6& first = on_pieces.end_actions.at(static_cast<std::size_t>(own.front()));
        const Vector6& last = on_pieces.end_actions.at(static_cast<std::size_t>(own.back()));
        Vector6 ends;
        ends << first.head<3>(), last.tail<3>();
        out.end_actions.push_back(ends);
    }
    return out;
}

}  // namespace kaldex::mechanics
