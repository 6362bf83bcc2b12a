#include "envelope/stirrups.h"

#include <algorithm>
#include <cmath>

namespace kaldex::envelope {

namespace {

constexpr const char* kNotRequired = " N.R ";
constexpr const char* kInsufficient = "INSUF";
constexpr int kMostLegs = 8;

// Adds legs while the spacing stays below 8 cm; the spacing grows with the legs from the
// two-leg spacing. Returns the number of legs (above 8: the bar cannot do it).
int legs_for(float& spacing) {
    const float two_legs = spacing;
    int n = 2;
    while (spacing < 8 && n <= kMostLegs) {
        ++n;
        spacing = two_legs * n / 2;
    }
    return n;
}

std::string stirrup_text(int legs, float spacing_cm, float section_factor) {
    std::string t = std::to_string(legs) + "@" +
                    std::to_string(static_cast<long>(std::floor(spacing_cm / section_factor)));
    return std::string(t.size() < 5 ? 5 - t.size() : 0, ' ') + t;
}

}  // namespace

StirrupTexts stirrups(const StirrupStation& at, const SectionSize& sec, const DesignMaterial& m,
                      float section_factor) {
    const float b = sec.b, d = sec.d;
    float vcb = std::sqrt(m.fc) * b * d;
    float vc = 0.53f * vcb;
    float vn = at.shear * 1.176471f;
    if (!m.seismic_one() && 0.5f * vc >= vn) return {kNotRequired, kNotRequired};
    float vs = vn - vc;
    if (vs <= 0.01f) {
        vs = 0.01f;
    } else if (vs >= 2.1f * vcb) {
        return {kInsufficient, kInsufficient};
    }
    float s4 = std::min(2 * d * m.fy * 1.267f / vs, 2 * m.fy * 0.362f / b);
    float s3 = std::min(2 * d * m.fy * 0.713f / vs, 2 * m.fy * 0.2037143f / b);
    int kd, ks;
    if (vs >= 1.1f * vcb) {
        kd = 4, ks = 2;
    } else {
        kd = 2, ks = m.seismic() ? 2 : 1;
    }
    float zone = 4 * d / 100;
    if (m.seismic() && (at.position <= zone || at.position >= at.length - zone)) {
        kd = 4;
        s4 = std::min(s4, 2 * d * 8.446666f / at.largest_steel);
        s3 = std::min(s3, 2 * d * 4.753333f / at.largest_steel);
    }
    int n4 = legs_for(s4);
    if (n4 > kMostLegs) return {kInsufficient, kInsufficient};
    int n3 = legs_for(s3);
    bool bar3_fails = n3 > kMostLegs;
    if (!bar3_fails) s3 = std::max(std::min(s3, d / kd), 8.0f);
    s4 = std::max(std::min(s4, d / kd), 8.0f);
    const float most = 60.0f / ks;
    StirrupTexts t;
    t.bar3 = bar3_fails ? kInsufficient : stirrup_text(n3, std::min(s3, most), section_factor);
    t.bar4 = stirrup_text(n4, std::min(s4, most), section_factor);
    return t;
}

}  // namespace kaldex::envelope
