/*
 * Sizes the steel of a rectangular section. The design constants are worked out once from the
 * material and passed into every later step; moment_steel handles one moment of either sense, and
 * station_steel calls it for the positive and the negative moment and merges the results by face.
 */
#include "envelope/section_design.h"

#include <algorithm>
#include <cmath>

namespace kaldex::envelope {

float beta1(float fc) {
    // The branches meet at 280, where 1.05 - 0.000714·280 is about 0.85; an fc of 350 gives 0.80.
    return fc <= 280 ? 0.85f : 1.05f - 0.000714f * fc;
}

// Divides by fy and fc, so the constants mean something only for data that design_fault accepts.
DesignConstants design_constants(const DesignMaterial& m) {
    DesignConstants k;
    k.beta1 = beta1(m.fc);
    float ratio = m.seismic_one() ? 0.5f : 0.75f;
    k.rho_max = ratio * 5100 * k.beta1 * m.fc / (m.fy * (6000 + m.fy));
    k.q = 1 - 0.588f * k.rho_max * m.fy / m.fc;
    k.r = 0.9f * k.rho_max * m.fy * k.q / m.fc;
    k.kb = 1.111f / m.fy;
    return k;
}

std::optional<std::string> design_fault(const DesignMaterial& m, const SectionSize& sec) {
    if (m.fy <= 0) return "fy <= 0";
    if (m.fc <= 0) return "f'c <= 0";
    if (sec.b <= 0) return "B <= 0";
    if (sec.d <= 0) return "d <= 0";
    return std::nullopt;
}

MomentSteel moment_steel(float mu, const SectionSize& sec, const DesignMaterial& m,
                         const DesignConstants& k) {
    const float b = sec.b, d = sec.d;
    float ka = 1.176f * m.fy / (b * m.fc);
    float kq = k.kb / (d * k.q);
    float kc = ka / (d * k.beta1);
    float mu_max = b * (d * d) * k.r * m.fc;
    MomentSteel s;
    if (mu <= mu_max) {
        float a = 10;
        // Each pass gets the steel from the lever arm d - a/2, then a new block depth a from that
        // steel. With b 30, d 55, fc 210, fy 4200 and 12500 kg·m the area goes 6.61, 6.31, 6.29.
        for (;;) {
            s.tension = k.kb * mu / (d - a / 2);
            float next = s.tension * ka;
            // Written negated so that a NaN also ends the loop; a plain "< 0.01" would never be
            // true for it.
            if (!(std::fabs(a - next) >= 0.01f)) break;
            a = next;
        }
        return s;
    }
    // The section takes mu_max with at1; the excess goes to a steel couple with arm d - cover,
    // adding equal areas to both faces.
    float at1 = mu_max * kq;
    s.compression = (mu - mu_max) * k.kb / (d - m.cover);
    s.tension = at1 + s.compression;
    float cd = at1 * kc;
    // cd is the neutral axis depth over d. Compression steel below yield is enlarged by fy / fs,
    // so half the yield stress doubles the area.
    float fs = 6000 * (cd - m.cover / d) / cd;
    if (fs < m.fy) {
        if (fs <= 0) {
            s.compression_known = false;
        } else {
            s.compression = s.compression * m.fy / fs;
        }
    }
    return s;
}

namespace {
SteelArea larger(SteelArea x, SteelArea y) {
    if (!x.known || !y.known) return {0, false};
    return {std::max(x.area, y.area), true};
}
}  // namespace

float StationSteel::largest_known() const {
    float a = minimum;
    if (top.known) a = std::max(a, top.area);
    if (bottom.known) a = std::max(a, bottom.area);
    return a;
}

StationSteel station_steel(float positive, float negative, float shear, const SectionSize& sec,
                           const DesignMaterial& m, const DesignConstants& k) {
    StationSteel st;
    MomentSteel p = moment_steel(positive * 100, sec, m, k);
    st.bottom = {p.tension, true};
    st.top = {p.compression, p.compression_known};
    // The sign is flipped because moment_steel expects Mu >= 0, and the faces swap: here tension
    // steel lies on top.
    MomentSteel n = moment_steel(-negative * 100, sec, m, k);
    st.bottom = larger(st.bottom, {n.compression, n.compression_known});
    st.top = larger(st.top, {n.tension, true});
    st.minimum = 14 * sec.b * sec.d / m.fy;
    st.stress = shear / (sec.b * sec.d);
    return st;
}

}  // namespace kaldex::envelope
