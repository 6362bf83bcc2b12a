#include "envelope/stirrups.h"

#include <algorithm>
#include <cmath>

namespace kaldex::envelope {

namespace {

constexpr const char* kNotRequired = " N.R ";
constexpr const char* kInsufficient = "INSUF";
constexpr std::size_t kTextWidth = 5;  // of the printed stirrup texts, right-aligned
constexpr int kMostLegs = 8;

// Bar areas, cm².
constexpr float kBar3Area = 0.713f, kBar4Area = 1.267f;
// The spacing that gives the least shear steel, Av·fy / (3.5·b), with the bar areas divided by
// the 3.5 kg/cm² ahead of time: kept as the two rounded factors the design has always used.
constexpr float kBar3LeastSteel = 0.2037143f, kBar4LeastSteel = 0.362f;
// Seismic end zones: the spacing limit per unit of d / As*, for each bar.
constexpr float kBar3EndZone = 4.753333f, kBar4EndZone = 8.446666f;
// The share of √f'c·b·d the concrete carries, and the strength reduction for shear (1 / 0.85).
constexpr float kConcreteShare = 0.53f, kShearReduction = 1.176471f;
// Steel shear Vs, as shares of √f'c·b·d: the most a section can take, and where the closer
// spacing limits begin.
constexpr float kMostSteelShear = 2.1f, kCloserSpacingShear = 1.1f;
// The least Vs worked with: a station whose concrete carries it all still gets the spacings.
constexpr float kLeastSteelShear = 0.01f;
// Spacing limits, cm.
constexpr float kLeastSpacing = 8.0f, kLargestSpacing = 60.0f;
// Seismic end zones reach 4·d from each end (d in cm, the positions in m).
constexpr float kEndZoneDepths = 4, kCentimetresPerMetre = 100;

// Adds legs while the spacing stays below the least spacing; the spacing grows with the legs from
// the two-leg spacing. Returns the number of legs (above 8: the bar cannot do it).
int legs_for(float& spacing) {
    const float two_legs = spacing;
    int n = 2;
    while (spacing < kLeastSpacing && n <= kMostLegs) {
        ++n;
        spacing = two_legs * n / 2;
    }
    return n;
}

std::string stirrup_text(int legs, float spacing_cm, float section_factor) {
    std::string t = std::to_string(legs) + "@" +
                    std::to_string(static_cast<long>(std::floor(spacing_cm / section_factor)));
    return std::string(t.size() < kTextWidth ? kTextWidth - t.size() : 0, ' ') + t;
}

}  // namespace

StirrupTexts stirrups(const StirrupStation& at, const SectionSize& sec, const DesignMaterial& m,
                      float section_factor) {
    const float b = sec.b, d = sec.d;
    float vcb = std::sqrt(m.fc) * b * d;
    float vc = kConcreteShare * vcb;
    float vn = at.shear * kShearReduction;
    if (!m.seismic_one() && 0.5f * vc >= vn) return {kNotRequired, kNotRequired};
    float vs = vn - vc;
    if (vs <= kLeastSteelShear) {
        vs = kLeastSteelShear;
    } else if (vs >= kMostSteelShear * vcb) {
        return {kInsufficient, kInsufficient};
    }
    float s4 = std::min(2 * d * m.fy * kBar4Area / vs, 2 * m.fy * kBar4LeastSteel / b);
    float s3 = std::min(2 * d * m.fy * kBar3Area / vs, 2 * m.fy * kBar3LeastSteel / b);
    int kd, ks;
    if (vs >= kCloserSpacingShear * vcb) {
        kd = 4, ks = 2;
    } else {
        kd = 2, ks = m.seismic() ? 2 : 1;
    }
    float zone = kEndZoneDepths * d / kCentimetresPerMetre;
    if (m.seismic() && (at.position <= zone || at.position >= at.length - zone)) {
        kd = 4;
        s4 = std::min(s4, 2 * d * kBar4EndZone / at.largest_steel);
        s3 = std::min(s3, 2 * d * kBar3EndZone / at.largest_steel);
    }
    int n4 = legs_for(s4);
    if (n4 > kMostLegs) return {kInsufficient, kInsufficient};
    int n3 = legs_for(s3);
    bool bar3_fails = n3 > kMostLegs;
    if (!bar3_fails) s3 = std::max(std::min(s3, d / kd), kLeastSpacing);
    s4 = std::max(std::min(s4, d / kd), kLeastSpacing);
    const float most = kLargestSpacing / ks;
    StirrupTexts t;
    t.bar3 = bar3_fails ? kInsufficient : stirrup_text(n3, std::min(s3, most), section_factor);
    t.bar4 = stirrup_text(n4, std::min(s4, most), section_factor);
    return t;
}

}  // namespace kaldex::envelope
