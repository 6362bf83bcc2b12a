#include "design/aci318/interaction_diagram.h"

#include <algorithm>
#include <cmath>

namespace kaldex::aci318 {

namespace {

constexpr double kTiedPhi = 0.65;
constexpr double kTiedCap = 0.80;  // 22.4.2.1, tied columns
constexpr int kPoints = 120;

DiagramPoint point_of(const SectionForces& f, double phi_pn_max) {
    DiagramPoint p;
    p.pn = f.pn;
    p.mn = std::max(0.0, f.mn);
    p.phi = f.phi;
    p.et = f.et;
    p.phi_pn = std::min(f.phi * f.pn, phi_pn_max);
    p.phi_mn = f.phi * p.mn;
    return p;
}

}  // namespace

InteractionDiagram interaction_diagram(CodeUnits u, const ReinforcedSection& s) {
    InteractionDiagram d;
    const double ast = s.total_steel();
    d.p0 = 0.85 * s.fc * (s.gross_area() - ast) + s.fy * ast;
    d.phi_pn_max = kTiedCap * kTiedPhi * d.p0;
    d.phi_tension = 0.9 * s.fy * ast;
    d.points.push_back({d.p0, 0, kTiedPhi, d.phi_pn_max, 0, -kConcreteStrain});
    // The neutral axis by the strain of the extreme tension layer, from almost uniform
    // compression (-0.0028) to well past yield (0.05), closer together where the diagram bends
    // most (near pure compression), with the corners of φ (the balanced point and the start of
    // tension control) among them.
    std::vector<double> strains;
    for (int i = 0; i <= kPoints; ++i) {
        const double t = static_cast<double>(i) / kPoints;
        strains.push_back(-0.0028 + (0.05 + 0.0028) * t * t);
    }
    const double ety = s.fy / s.es;
    strains.push_back(ety);
    strains.push_back(ety + kConcreteStrain);
    std::sort(strains.begin(), strains.end());
    const double dt = extreme_layer_depth(s);
    for (double et : strains) {
        const double c = dt * kConcreteStrain / (kConcreteStrain + et);
        d.points.push_back(point_of(section_forces(u, s, c), d.phi_pn_max));
    }
    d.points.push_back({-s.fy * ast, 0, 0.9, -d.phi_tension, 0, INFINITY});
    return d;
}

RayStrength strength_on_ray(const InteractionDiagram& d, double pu, double mu) {
    RayStrength r;
    mu = std::abs(mu);
    if (pu == 0 && mu == 0) return r;
    // The ray t·(mu, pu) meets the segment A + s·(B − A) where the two cross products vanish.
    double best = INFINITY;
    for (std::size_t i = 0; i + 1 < d.points.size(); ++i) {
        const double ax = d.points[i].phi_mn, ay = d.points[i].phi_pn;
        const double bx = d.points[i + 1].phi_mn, by = d.points[i + 1].phi_pn;
        const double ex = bx - ax, ey = by - ay;
        const double den = mu * ey - pu * ex;
        if (den == 0) continue;
        const double t = (ax * ey - ay * ex) / den;
        const double s = (ax * pu - ay * mu) / den;
        if (t > 0 && s >= -1e-12 && s <= 1 + 1e-12) best = std::min(best, t);
    }
    if (!std::isfinite(best)) return r;
    r.phi_mn = best * mu;
    r.phi_pn = best * pu;
    r.utilisation = 1 / best;
    return r;
}

}  // namespace kaldex::aci318
