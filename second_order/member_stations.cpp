/*
 * Walks each member piece by piece, hands every piece to the station layer as if it were a member
 * of its own, and joins the answers into one row of values from J to K. The state must belong to
 * the load set last given to load_frame, since the piece loads are read from the frame and the
 * forces and displacements from the state.
 */
#include "second_order/member_stations.h"

#include "post/stations.h"

namespace kaldex::second_order {

namespace {

// Fractions of a piece's length. 1 is left out because the next piece starts there; only the last
// piece adds its end, so eight pieces ask for 8 x 4 + 1 = 33 points.
constexpr double kPoints[] = {0, 0.25, 0.5, 0.75};

MemberLoads float_loads(const mechanics::MemberLoading& l) {
    MemberLoads out;
    for (const mechanics::LineLoad& a : l.lines) {
        out.lines.push_back({static_cast<float>(a.x1), static_cast<float>(a.x2),
                             static_cast<float>(a.qx1), static_cast<float>(a.qx2),
                             static_cast<float>(a.qy1), static_cast<float>(a.qy2)});
    }
    for (const mechanics::PointLoad& a : l.points) {
        out.points.push_back(
            {static_cast<float>(a.x), static_cast<float>(a.px), static_cast<float>(a.py)});
    }
    out.thermal_strain = static_cast<float>(l.thermal_strain);
    out.thermal_curvature = static_cast<float>(l.thermal_curvature);
    return out;
}

// The piece as the station layer takes a member.
post::MemberState piece_state(const DividedFrame& f, const mechanics::FrameState& s,
                              std::size_t i) {
    const mechanics::FrameElement& e = f.frame.elements[i];
    post::MemberState m;
    m.length = static_cast<float>(e.axes.length);
    m.cos = static_cast<float>(e.axes.cos);
    m.sin = static_cast<float>(e.axes.sin);
    m.ea = e.ea;
    m.ei = e.bar ? 0 : e.ei;
    for (int r = 0; r < 6; ++r) {
        m.end_actions[static_cast<std::size_t>(r)] = static_cast<float>(s.end_forces[i](r));
        // A released end finds its own rotation here, not the joint's. Where there is no freedom,
        // zero is passed.
        const int freedom = e.freedoms[static_cast<std::size_t>(r)];
        m.end_displacements[static_cast<std::size_t>(r)] =
            freedom >= 0 ? static_cast<float>(s.displacements(freedom)) : 0.0f;
    }
    m.loads = float_loads(f.loads.members[i]);
    return m;
}

}  // namespace

std::vector<std::vector<StationValue>> member_stations(const DividedFrame& f,
                                                       const mechanics::FrameState& s,
                                                       bool second_order) {
    std::vector<std::vector<StationValue>> out;
    for (std::size_t m = 0; m < f.divided.pieces_of.size(); ++m) {
        std::vector<StationValue> along;
        const std::vector<int>& pieces = f.divided.pieces_of[m];
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            const auto i = static_cast<std::size_t>(pieces[p]);
            const mechanics::Piece& where = f.divided.pieces[i];
            const post::MemberState state = piece_state(f, s, i);
            std::vector<post::Station> at;
            for (double t : kPoints) {
                at.push_back({static_cast<float>(t * state.length), post::PointKind::grid, t > 0});
            }
            if (p + 1 == pieces.size()) at.push_back({state.length, post::PointKind::grid, true});
            const double c = state.cos, sn = state.sin;
            const double v_j = -sn * state.end_displacements[0] + c * state.end_displacements[1];
            for (const post::StationValues& v : post::station_values(state, at)) {
                // Stations count x from the piece's J end: 0.25 along a piece that starts at 2.0
                // becomes 2.25 on the member.
                StationValue sv{where.start + v.station.x, v.n, v.v, v.m, v.dx, v.dy};
                // Only the deflection across the member since the piece's J end counts. With N =
                // -100 (compression), 0.012 here and 0.010 at J, the moment changes by -100 x
                // 0.002 = -0.2.
                if (second_order) sv.m += v.n * ((-sn * v.dx + c * v.dy) - v_j);
                along.push_back(sv);
            }
        }
        out.push_back(std::move(along));
    }
    return out;
}

}  // namespace kaldex::second_order
