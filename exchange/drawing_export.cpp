/*
 * Turns the station values of the analysed cases into polylines in frame coordinates and writes
 * them with the frame as one DXF file. write_project_drawing reads the results, has result_layers
 * build the layers and passes both to frame_dxf. result_layers goes over the stations of a case
 * twice, first for the largest values and then to draw with the scales they give, so lengths on
 * the layers of two cases do not compare.
 */
#include "drawing_export.h"

#include <algorithm>
#include <cmath>

#include "common/files.h"
#include "common/load_cases.h"
#include "common/output_files.h"
#include "post/project_stations.h"

namespace kaldex {

namespace {

// The larger of the frame's width and height, 0 without joints.
double frame_size(const Geometry& g) {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (std::size_t j = 0; j < g.joints.size(); ++j) {
        double x = g.joints[j].x, y = g.joints[j].y;
        // The first joint starts the box; the zeros above would stretch it to the origin for a
        // frame standing away from it.
        if (j == 0) xmin = xmax = x, ymin = ymax = y;
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
    return std::max(xmax - xmin, ymax - ymin);
}

constexpr int kDeflectedColour = 1;  // red
constexpr int kMomentColour = 5;     // blue

}  // namespace

std::vector<ResultLayer> result_layers(const ProjectResults& p) {
    const Geometry& g = p.geometry;
    const double size = frame_size(g) > 0 ? frame_size(g) : 1;
    std::vector<ResultLayer> layers;
    for (const CaseResults& c : p.cases) {
        std::vector<std::vector<post::StationValues>> stations = post::case_stations(p, c);
        double largest_d = 0, largest_m = 0;
        for (const auto& member : stations)
            for (const post::StationValues& v : member) {
                largest_d = std::max(largest_d, std::hypot(double(v.dx), double(v.dy)));
                largest_m = std::max(largest_m, std::fabs(double(v.m)));
            }
        const std::string code = kCaseCodes[c.case_index];
        ResultLayer deflected{"DEFLECTED-" + code, kDeflectedColour, {}};
        ResultLayer moment{"MOMENT-" + code, kMomentColour, {}};
        // For a frame of size 10 whose largest deflection is 0.02 the scale is 10 / 20 / 0.02 =
        // 25, which draws it 0.5 long. A scale of 0 avoids the division by zero and marks the
        // layer as not wanted below.
        const double d_scale = largest_d > 0 ? size / 20 / largest_d : 0;
        const double m_scale = largest_m > 0 ? size / 20 / largest_m : 0;
        for (int m = 1; m <= g.nm(); ++m) {
            const Member& mb = g.member(m);
            const Joint& j = g.joint(mb.jj);
            const auto& along = stations[static_cast<std::size_t>(m - 1)];
            std::vector<std::pair<double, double>> shape, diagram;
            // The diagram starts and ends on the member's axis at its two joints, so that the end
            // moments show as offsets from it; the deflected shape has just the stations.
            diagram.push_back({j.x, j.y});
            for (const post::StationValues& v : along) {
                double x = j.x + v.station.x * mb.cos, y = j.y + v.station.x * mb.sin;
                shape.push_back({x + d_scale * v.dx, y + d_scale * v.dy});
                // Positive moments put the member's -y side in tension: drawn on that side.
                diagram.push_back({x + m_scale * v.m * mb.sin, y - m_scale * v.m * mb.cos});
            }
            const Joint& k = g.joint(mb.jk);
            diagram.push_back({k.x, k.y});
            if (d_scale > 0) deflected.polylines.push_back(shape);
            if (m_scale > 0) moment.polylines.push_back(diagram);
        }
        if (d_scale > 0) layers.push_back(deflected);
        if (m_scale > 0) layers.push_back(moment);
    }
    return layers;
}

std::filesystem::path write_project_drawing(const Config& cfg,
                                            const std::filesystem::path& folder) {
    const std::filesystem::path target = folder / kDrawingName;
    // Comes before the results are read, so that a place it refuses costs no further work.
    check_output_place(cfg, target);
    ProjectResults p = read_project_results(cfg);
    write_output_file(cfg, target,
                      frame_dxf(p.geometry, p.units == UnitSystem::metric, result_layers(p)));
    return target;
}

}  // namespace kaldex
