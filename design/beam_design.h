#pragma once
// A beam designed at every station for every combination: flexure, the bars that provide it,
// shear and stirrups, a status per station (OK or the rule that fails).
#include <string>
#include <vector>

#include "design/design_data.h"
#include "design/member_forces.h"

namespace kaldex::design {

struct FaceSteel {
    double required = 0;  // mm²
    int bars = 0;
    double provided = 0;  // mm²
};

struct BeamRow {
    double x = 0;  // mm
    std::string combination;
    double mu = 0, vu = 0, nu = 0;  // signed; Nu compression positive
    FaceSteel top, bottom;
    double phi_mn = 0;  // for the sense of Mu
    double phi_vc = 0;
    double spacing = 0;  // stirrups, mm
    bool stirrups_needed = false;
    double utilisation = 0;
    std::string status;  // "OK" or the rule that fails
};

struct MemberVerdict {
    double utilisation = 0;
    std::string status = "OK";  // "OK" or the first rule that fails
    std::string governing;      // the check of the largest utilisation: "shear (22.5)"
    // Takes `u` of the check `rule` when it is the largest so far.
    void use(double u, const char* rule) {
        if (u <= utilisation && !governing.empty()) return;
        utilisation = u;
        governing = rule;
    }
};

struct BeamDesign {
    double d = 0;  // effective depth, mm
    std::vector<BeamRow> rows;
    MemberVerdict verdict;
};

BeamDesign design_beam(const DesignData& data, aci318::CodeUnits code, const RectangularSection& s,
                       const MemberForces& f);

inline constexpr const char* kOk = "OK";

}  // namespace kaldex::design
