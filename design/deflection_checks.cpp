#include "design/deflection_checks.h"

#include <algorithm>
#include <cmath>

#include "design/aci318/deflection.h"

namespace kaldex::design {

using namespace aci318;

DeflectionRow check_deflection(const DesignData& data, CodeUnits code, const RectangularSection& s,
                               double d, double length, const std::vector<double>& x,
                               double analysis_ei, double bottom, double top,
                               const DeflectionCheck& check, int number, const ServiceForces& f) {
    DeflectionRow r;
    r.check = number;
    r.part = check.part;
    r.limit = check.limit;
    r.ig = s.b * s.h * s.h * s.h / 12;
    // Ie from the largest service moments: a member with hogging as well as sagging takes the
    // mean of the two sections' values (the averaging 318-14 24.2.3.7 allowed for continuous
    // members), each with the steel in tension there.
    double sagging = 0, hogging = 0;
    for (double m : f.m) {
        sagging = std::max(sagging, m);
        hogging = std::max(hogging, -m);
    }
    const double ie_sagging =
        effective_inertia(code, {s.b, s.h, d, bottom, data.fc, data.lambda}, sagging);
    const double ie_hogging =
        effective_inertia(code, {s.b, s.h, d, top, data.fc, data.lambda}, hogging);
    r.ie = hogging > 0 && sagging > 0 ? (ie_sagging + ie_hogging) / 2
           : hogging > 0              ? ie_hogging
                                      : ie_sagging;
    // The compression steel of the sagging region (the top bars) lowers the creep of the
    // sustained part.
    r.multiplier = long_term_multiplier(data.long_term_factor, top / (s.b * d));
    const double scale = analysis_ei / (concrete_modulus(code, data.fc) * r.ie);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double sustained = f.sustained_deflection[i] * scale;
        const double live = f.deflection[i] * scale - sustained;
        const double part =
            check.part == DeflectionPart::live ? live : live + r.multiplier * sustained;
        if (std::abs(part) > r.deflection) {
            r.deflection = std::abs(part);
            r.x = x[i];
        }
    }
    r.span_ratio = r.deflection > 0 ? length / r.deflection : INFINITY;
    r.status = r.span_ratio >= check.limit ? kOk : "deflection above the limit (Table 24.2.2)";
    return r;
}

}  // namespace kaldex::design
