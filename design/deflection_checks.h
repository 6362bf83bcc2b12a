#pragma once
// The service deflections of a beam: its largest deflection relative to its chord under a
// service combination, with the effective moment of inertia of 24.2.3.5 in place of the gross
// one and the long-term multiplier of 24.2.4.1 on the sustained part, against L/limit.
#include <string>
#include <vector>

#include "common/settings/design_settings.h"
#include "design/beam_design.h"

namespace kaldex::design {

// The elastic results of one service combination along a beam, from the frame analysis with
// its own stiffness E·I: deflections relative to the chord (mm) and moments (N·mm) at the
// stations, for the whole combination and for its sustained cases alone.
struct ServiceForces {
    std::vector<double> m, deflection;
    std::vector<double> sustained_m, sustained_deflection;
};

struct DeflectionRow {
    int check = 0;  // its place in the data's list, from 1
    DeflectionPart part = DeflectionPart::live;
    double ie = 0, ig = 0;  // mm⁴
    double multiplier = 0;  // λΔ
    double deflection = 0;  // the part the limit applies to, mm (its size)
    double x = 0;           // where, mm
    double span_ratio = 0;  // L/δ (infinite for no deflection)
    double limit = 0;       // L/limit
    std::string status;
};

// `analysis_ei` is the E·I the frame analysis used for the member (N·mm²); `bottom`, `top` the
// steel provided at the largest sagging and hogging stations.
DeflectionRow check_deflection(const DesignData& data, aci318::CodeUnits code,
                               const RectangularSection& s, double d, double length,
                               const std::vector<double>& x, double analysis_ei, double bottom,
                               double top, const DeflectionCheck& check, int number,
                               const ServiceForces& f);

}  // namespace kaldex::design
