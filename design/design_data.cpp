/*
 * Settles each design value from up to three sources, later ones overriding earlier: the defaults
 * of DesignData, the envelope design's data where positive, then the project's settings. Envelope
 * values are converted to MPa and mm on the way. The bars must be settled before the cover,
 * because the envelope's cover is measured to the bar centroid and their diameters are taken off
 * it.
 */
#include "design/design_data.h"

#include <algorithm>

namespace kaldex::design {

namespace {

// ENVELOPE.INF keeps its strengths in kg/cm² or psi and its cover in cm or in.
double envelope_stress(double value, UnitSystem project) {
    // One cm² is 100 mm², so 280 kg/cm² comes to about 27.5 MPa.
    return project == UnitSystem::metric ? value * unit_size::kKilogramForce / 100
                                         : value / aci318::kPsiPerMpa;
}
double envelope_length(double value, UnitSystem project) {
    return project == UnitSystem::metric ? value * 10 : value * aci318::kMmPerInch;
}

// A name from the settings wins; without one the output's code picks the US or the SI default.
aci318::Bar bar_or(const std::optional<std::string>& name, const char* si, const char* us,
                   aci318::CodeUnits code) {
    const std::optional<aci318::Bar> b = aci318::find_bar(name                            ? *name
                                                          : code == aci318::CodeUnits::us ? us
                                                                                          : si);
    return aci318::same_bar_in(code, *b);
}

}  // namespace

DesignData design_data(const DesignSettings& s, const EnvelopeData& envelope,
                       const DesignUnits& units) {
    DesignData d;
    const UnitSystem project = units.project();
    if (envelope.fc > 0) d.fc = envelope_stress(envelope.fc, project);
    if (envelope.fy > 0) d.fy = envelope_stress(envelope.fy, project);
    d.fc = s.fc.value_or(d.fc);
    d.fy = s.fy.value_or(d.fy);
    // Falls back on the fy just settled, so it must follow that line.
    d.fyt = s.fyt.value_or(d.fy);
    d.lambda = s.lambda;
    d.bar = bar_or(s.bar, "19", "#6", units.code());
    d.stirrup = bar_or(s.stirrup, "10", "#3", units.code());
    if (s.clear_cover) {
        d.clear_cover = *s.clear_cover;
    } else if (envelope.cover > 0) {
        // The envelope design's cover runs to the centroid of the bars.
        const double to_centroid = envelope_length(envelope.cover, project);
        // With 60 mm to the centroid, a 10 mm stirrup and a 19 mm bar, the clear cover is 60 - 10
        // - 9.5 = 40.5 mm. A centroid distance too small for the bars gives 0, not a negative
        // cover.
        d.clear_cover = std::max(0.0, to_centroid - d.stirrup.diameter - d.bar.diameter / 2);
    }
    d.aggregate = s.aggregate.value_or(
        units.code() == aci318::CodeUnits::us ? 0.75 * aci318::kMmPerInch : 19);
    d.column_bars = s.column_bars;
    d.frame = s.frame;
    d.sustained = s.sustained;
    d.long_term_factor = s.long_term_factor;
    // A list in the settings replaces both usual checks, even when it is empty, and then no
    // deflection is checked.
    if (s.deflections) {
        d.deflections = *s.deflections;
    } else {
        DeflectionCheck live, after;
        live.factors[0] = live.factors[1] = 1;
        live.part = DeflectionPart::live;
        live.limit = 360;
        // The copy carries over the load factors, so the two checks differ only in part and limit:
        // for a 7200 mm span, 20 mm for the live part and 30 mm after attachment.
        after = live;
        after.part = DeflectionPart::after_attachment;
        after.limit = 240;
        d.deflections = {live, after};
    }
    return d;
}

}  // namespace kaldex::design
