/*
 * Looks for numbers of a frame that single precision cannot hold or would lose.
 * stored_value_faults repeats the derivation of section areas and inertias and measures member
 * lengths from the joints, while weak_member_warnings compares the stiffnesses of the members with
 * each other. Both return their findings as lists and throw nothing of their own. The second
 * divides by the stored member lengths, so it needs the derived values computed beforehand.
 */
#include "stored_values.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace kaldex {

namespace {

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

std::string at(const char* list, int index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// A derived value as derive() computes it in single precision: neither beyond its range nor
// below the smallest number it keeps whole.
void check_derived(float v, double exact, const std::string& path, const char* what,
                   std::vector<ModelFault>& f) {
    // Overflow shows as infinity. The lower bound catches 0 and the subnormal numbers alike, and
    // the message prints the double value because v may already be 0.
    if (!std::isfinite(v))
        f.push_back({path, "its " + std::string(what) + " is too large to store"});
    else if (v < std::numeric_limits<float>::min())
        f.push_back({path, "its " + std::string(what) + " " + number(exact) +
                               " is too small for the suite's single precision (it would be 0)"});
}

}  // namespace

std::vector<ModelFault> stored_value_faults(const Geometry& g, const Config& cfg) {
    std::vector<ModelFault> f;
    const float factor = cfg.units_factor();
    const float divisor = cfg.inertia_divisor();
    for (int t = 0; t < g.nrs(); ++t) {
        const RectangularSection& s = g.rectangular[static_cast<std::size_t>(t)];
        if (!positive_value(s.b) || !positive_value(s.h)) continue;  // an entry fault
        // The same single-precision steps as derive().
        const float area = s.b * s.h / factor;
        // Keep the order of the steps, since rounding and overflow depend on it: h * h alone
        // leaves float's range once h passes about 1.8e19.
        const float inertia = s.h * s.h * area / divisor;
        const double exact_area = double{s.b} * s.h / factor;
        // The inertia is computed from the area, so after an area fault it is skipped and one bad
        // section is not reported twice.
        const std::size_t before = f.size();
        check_derived(area, exact_area, at("sections", t), "area", f);
        if (f.size() == before)
            check_derived(inertia, double{s.h} * s.h * exact_area / divisor, at("sections", t),
                          "moment of inertia", f);
    }
    for (int i = 0; i < g.nm(); ++i) {
        const Member& m = g.members[static_cast<std::size_t>(i)];
        // Joint numbers out of range are passed over, as g.joint() needs valid ones.
        if (!numbered(m.jj, g.nj()) || !numbered(m.jk, g.nj())) continue;
        const Joint& a = g.joint(m.jj);
        const Joint& b = g.joint(m.jk);
        // Widened before subtracting: joints at -3e38 and 3e38 are 6e38 apart, which a double
        // holds and a float does not.
        const double length = std::hypot(double{b.x} - a.x, double{b.y} - a.y);
        if (length > std::numeric_limits<float>::max())
            f.push_back({at("members", i), "too long to store (" + number(length) + ")"});
    }
    return f;
}

std::vector<ModelFault> weak_member_warnings(const Geometry& g) {
    struct Kind {
        const char* name;
        // A / L and I / L³ without a modulus, as only ratios between members are used.
        double (*stiffness)(const Member&);
    };
    static const Kind kKinds[] = {
        {"axial", [](const Member& m) { return double{m.area} / m.length; }},
        {"bending",
         [](const Member& m) {
             if (m.release_j && m.release_k) return 0.0;  // carries no bending
             return double{m.inertia} / (double{m.length} * m.length * m.length);
         }},
    };
    std::vector<ModelFault> out;
    for (const Kind& k : kKinds) {
        int stiffest = -1, weakest = -1, lost = 0;
        for (int i = 0; i < g.nm(); ++i) {
            const double v = k.stiffness(g.members[static_cast<std::size_t>(i)]);
            // Without this a member released at both ends would be the weakest at ratio 0 and
            // raise a false warning.
            if (v <= 0) continue;
            auto of = [&](int j) { return k.stiffness(g.members[static_cast<std::size_t>(j)]); };
            // The test for -1 must come first, as of() would index with it. Strict comparisons
            // keep the first member on a tie.
            if (stiffest < 0 || v > of(stiffest)) stiffest = i;
            if (weakest < 0 || v < of(weakest)) weakest = i;
        }
        if (stiffest < 0) continue;
        const double top = k.stiffness(g.members[static_cast<std::size_t>(stiffest)]);
        for (int i = 0; i < g.nm(); ++i) {
            const double v = k.stiffness(g.members[static_cast<std::size_t>(i)]);
            // If any member is counted, the weakest is among them, hence lost - 1 others in the
            // message.
            if (v > 0 && v < kLostStiffness * top) ++lost;
        }
        if (lost == 0) continue;
        const double ratio = k.stiffness(g.members[static_cast<std::size_t>(weakest)]) / top;
        // One warning per kind at most. The path counts from 0 and the member number in the text
        // from 1, so index 4 is members[4] but member 5.
        out.push_back(
            {at("members", weakest),
             "its " + std::string(k.name) + " stiffness is " + number(ratio) + " of member " +
                 std::to_string(stiffest + 1) + "'s, which single precision loses" +
                 (lost > 1 ? " (and " + std::to_string(lost - 1) + " more members)" : "")});
    }
    return out;
}

}  // namespace kaldex
