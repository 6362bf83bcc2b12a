#include "drawings/mode_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "drawings/ordinates.h"
#include "drawings/page_layout.h"
#include "drawings/sheet.h"
#include "drawings/svg_writer.h"

namespace kaldex::drawings {

namespace {

using Motion = std::array<double, 3>;  // dX, dY, rotation

// Points drawn on each piece between two joints of a member.
constexpr int kPointsPerPiece = 12;

// The joints along member m with their motions: its end J, the joints inside it, its end K.
std::vector<Motion> motions_along(const Geometry& g, const nlohmann::json& mode, int m) {
    auto motion = [](const nlohmann::json& v) {
        return Motion{v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
    };
    const Member& mem = g.member(m);
    std::vector<Motion> out{motion(mode["joints"][static_cast<std::size_t>(mem.jj - 1)])};
    for (const nlohmann::json& inside : mode["inside"]) {
        if (inside[0].get<int>() != m) continue;
        for (const nlohmann::json& v : inside[1]) out.push_back(motion(v));
    }
    out.push_back(motion(mode["joints"][static_cast<std::size_t>(mem.jk - 1)]));
    return out;
}

// The displacement (global dX, dY) at t (0..1) of a piece of length h between motions a and b,
// bending as a cubic across its axis (cosine c, sine s) and stretching linearly along it. A
// released end turns as the zero moment there makes it, not with its joint.
std::array<double, 2> piece_motion(const Motion& a, const Motion& b, double h, double c, double s,
                                   bool released_a, bool released_b, double t) {
    const double ua = c * a[0] + s * a[1], va = -s * a[0] + c * a[1];
    const double ub = c * b[0] + s * b[1], vb = -s * b[0] + c * b[1];
    const double chord = (vb - va) / h;
    double ra = a[2], rb = b[2];
    if (released_a && released_b) {
        ra = rb = chord;
    } else if (released_a) {
        ra = (3 * chord - rb) / 2;
    } else if (released_b) {
        rb = (3 * chord - ra) / 2;
    }
    const double h1 = 1 - 3 * t * t + 2 * t * t * t, h2 = t - 2 * t * t + t * t * t;
    const double h3 = 3 * t * t - 2 * t * t * t, h4 = -t * t + t * t * t;
    const double v = h1 * va + h2 * h * ra + h3 * vb + h4 * h * rb;
    const double u = ua + (ub - ua) * t;
    return {c * u - s * v, s * u + c * v};
}

std::string fixed_text(double v, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

}  // namespace

std::string mode_file_name(int mode) {
    return "mode-" + std::to_string(mode) + ".svg";
}

std::string mode_picture(const Geometry& g, const DrawingUnits& u, const nlohmann::json& mode) {
    const int number = mode["mode"].get<int>();
    const double period = mode["period"].get<double>();
    const double frequency = mode["frequency"].get<double>();
    const Extents e = frame_extents(g);
    const double size = std::max(e.width(), e.height());
    // The stored shape has a largest translation of 1 at the project's joints; a joint inside a
    // member may move more, and the picture is scaled by the largest of all.
    double largest = 0;
    auto take = [&](const nlohmann::json& v) {
        largest = std::max({largest, std::abs(v[0].get<double>()), std::abs(v[1].get<double>())});
    };
    for (const nlohmann::json& v : mode["joints"]) take(v);
    for (const nlohmann::json& inside : mode["inside"]) {
        for (const nlohmann::json& v : inside[1]) take(v);
    }
    const double amplitude = 0.1 * (size > 0 ? size : 1) / (largest > 0 ? largest : 1);
    const std::string ratio = "X " + fixed_text(100 * mode["mass_ratio"][0].get<double>(), 1) +
                              " %, Y " + fixed_text(100 * mode["mass_ratio"][1].get<double>(), 1) +
                              " %";

    Sheet s(g, u,
            {g.name,
             g.date,
             "Mode " + std::to_string(number) + " - period " + fixed_text(period, 4) + " s (" +
                 fixed_text(frequency, 3) + " Hz)",
             {"Shape scaled to a largest translation of a tenth of the frame (undeformed frame "
              "dashed)",
              "Effective mass: " + ratio}});
    s.supports();
    s.members(MemberStyle::dashed);
    s.svg().open_group({{"class", "mode-shape"},
                        {"data-mode", std::to_string(number)},
                        {"data-period", data_number(period)},
                        {"data-frequency", data_number(frequency)},
                        {"fill", "none"},
                        {"stroke", "#8a2be2"},
                        {"stroke-width", "1.8"},
                        {"stroke-linejoin", "round"}});
    const double to_page = amplitude * s.layout().units_per_length;
    for (int m = 1; m <= g.nm(); ++m) {
        const Member& mem = g.member(m);
        const std::vector<Motion> along = motions_along(g, mode, m);
        const std::size_t pieces = along.size() - 1;
        const double h = mem.length / static_cast<double>(pieces);
        PathData d;
        for (std::size_t p = 0; p < pieces; ++p) {
            const bool released_a = p == 0 && mem.release_j != 0;
            const bool released_b = p + 1 == pieces && mem.release_k != 0;
            for (int i = p == 0 ? 0 : 1; i <= kPointsPerPiece; ++i) {
                const double t = static_cast<double>(i) / kPointsPerPiece;
                const std::array<double, 2> w = piece_motion(along[p], along[p + 1], h, mem.cos,
                                                             mem.sin, released_a, released_b, t);
                const Point base = station_point(s, m, (static_cast<double>(p) + t) * h);
                const Point moved{base.x + w[0] * to_page, base.y - w[1] * to_page};
                if (p == 0 && i == 0) {
                    d.move(moved);
                } else {
                    d.line(moved);
                }
            }
        }
        s.svg().path(d, {{"data-member", std::to_string(m)}});
    }
    s.svg().close_group();
    return s.finish();
}

}  // namespace kaldex::drawings
