#pragma once
// The interaction diagram of a tied rectangular column section by strain compatibility (22.4):
// nominal and design (φ) pairs of axial force and moment as the neutral axis moves from pure
// compression to pure tension, with the cap φPn,max = 0.80·φ·P0 of 22.4.2.1, and the
// utilisation of a demand along its ray from the origin. Newtons and millimetres.
#include <vector>

#include "design/aci318/section_strength.h"

namespace kaldex::aci318 {

struct DiagramPoint {
    double pn = 0, mn = 0;  // nominal, N and N·mm (compression positive, M >= 0)
    double phi = 0;
    double phi_pn = 0, phi_mn = 0;  // design strength, φPn capped at φPn,max
    double et = 0;
};

struct InteractionDiagram {
    double p0 = 0;           // 0.85·f'c·(Ag − Ast) + fy·Ast
    double phi_pn_max = 0;   // 0.80·0.65·P0 (tied)
    double phi_tension = 0;  // 0.90·fy·Ast, the design strength in pure tension (as a size)
    // From pure compression (M = 0) to pure tension (M = 0), moment >= 0: the section's
    // bending towards the face named in depth 0; a symmetric section is the same either way.
    std::vector<DiagramPoint> points;
};

// The diagram of the section (bars symmetric about mid-depth are assumed by the users of the
// moment's size; the diagram itself is for bending that compresses the depth-0 face).
InteractionDiagram interaction_diagram(CodeUnits u, const ReinforcedSection& s);

// The design strength on the demand's ray: the point (φMn, φPn) of the diagram in the direction
// of (|Mu|, Pu) and the utilisation |demand| / |strength| (0 for no demand).
struct RayStrength {
    double phi_pn = 0, phi_mn = 0;
    double utilisation = 0;
};
RayStrength strength_on_ray(const InteractionDiagram& d, double pu, double mu);

}  // namespace kaldex::aci318
