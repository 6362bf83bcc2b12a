/*
 * Draws a member's strength curve and demand points as SVG from the design document. The curve and
 * the demands are read first, and their extremes together fix the scale. Axes, ticks, curve and
 * dots then pass through one mapping to the page, so they stay aligned.
 */
#include "drawings/interaction_picture.h"

#include <algorithm>
#include <cmath>

#include "drawings/svg_writer.h"

namespace kaldex::drawings {

namespace {

constexpr double kWidth = 600, kHeight = 500;
constexpr double kLeft = 80, kRight = 30, kTop = 40, kBottom = 60;

const nlohmann::json* diagram_of(const nlohmann::json& design, int member) {
    // Also ends here for a null document. The check must come first, as a constant JSON object may
    // not be indexed by an absent key.
    if (!design.contains("diagrams")) return nullptr;
    for (const nlohmann::json& d : design["diagrams"])
        if (d.value("member", 0) == member) return &d;
    return nullptr;
}

// Null or text counts as zero, so an unfilled number doesn't stop the drawing.
double value(const nlohmann::json& v) {
    return v.is_number() ? v.get<double>() : 0.0;
}

// A member of an object, or an empty one where the document has none.
const nlohmann::json& part(const nlohmann::json& o, const char* key) {
    // Static, because a reference to it is returned. Being null, it loops as an empty list and can
    // be passed to part again.
    static const nlohmann::json kNone;
    return o.is_object() && o.contains(key) ? o[key] : kNone;
}

std::string label(const nlohmann::json& design, const char* key) {
    const nlohmann::json& l = part(part(design, "labels"), key);
    return l.is_string() ? l.get<std::string>() : "";
}

// A round step for about five ticks over `span`.
double tick_step(double span) {
    // The logarithm below needs a positive span.
    if (span <= 0) return 1;
    // A span of 1200 gives raw 240 and power 100; 1, 2 and 5 times 100 are tried and 500 is the
    // first to reach it. A span of 300 gives raw 60 and power 10, where even 50 is too small, so
    // the step is 100.
    const double raw = span / 5, power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

}  // namespace

std::string interaction_picture(const nlohmann::json& design, int member, bool inline_svg) {
    const nlohmann::json* d = diagram_of(design, member);
    if (!d) return {};
    const std::string force = label(design, "force"), moment = label(design, "moment");
    struct Demand {
        double mu, pu;
        std::string combination, position;
        double utilisation;
    };
    std::vector<Demand> demands;
    for (const nlohmann::json& r : part(design, "columns"))
        if (r.value("member", 0) == member)
            demands.push_back({value(part(r, "mu")), value(part(r, "pu")),
                               r.value("combination", ""), r.value("position", ""),
                               value(part(r, "utilisation"))});
    std::vector<Point> curve;
    // Starting from zero keeps the origin, where the axes cross, within the range.
    double m_max = 0, p_max = 0, p_min = 0;
    for (const nlohmann::json& p : part(*d, "points")) {
        if (!p.is_array() || p.size() != 2) continue;
        curve.push_back({value(p[0]), value(p[1])});
        m_max = std::max(m_max, curve.back().x);
        p_max = std::max(p_max, curve.back().y);
        p_min = std::min(p_min, curve.back().y);
    }
    for (const Demand& x : demands) {
        m_max = std::max(m_max, x.mu);
        p_max = std::max(p_max, x.pu);
        p_min = std::min(p_min, x.pu);
    }
    // Keeps the divisors in the mapping below from being zero when there are no points or all are
    // zero.
    if (m_max <= 0) m_max = 1;
    if (p_max <= p_min) p_max = p_min + 1;
    const double plot_w = kWidth - kLeft - kRight, plot_h = kHeight - kTop - kBottom;
    // The factor 1.05 leaves a margin. With p_max 1000 and p_min -200, a force of 1050 lands at y
    // 40 and -210 at y 440; larger forces lie higher because the page's y points down.
    auto at = [&](double mu, double pu) {
        return Point{kLeft + mu / (m_max * 1.05) * plot_w,
                     kTop + (p_max * 1.05 - pu) / ((p_max - p_min) * 1.05) * plot_h};
    };
    const std::string title = "Interaction diagram of member " + std::to_string(member);
    SvgWriter w = inline_svg ? SvgWriter::inline_svg(kWidth, kHeight, title)
                             : SvgWriter(kWidth, kHeight, 180, 150, title);
    w.open_group({{"class", "axes"}, {"stroke", "#000"}, {"stroke-width", "1"}});
    w.line(at(0, p_min * 1.05), at(0, p_max * 1.05));
    w.line(at(0, 0), at(m_max * 1.05, 0));
    w.close_group();
    w.open_group({{"class", "ticks"}, {"font-size", "11"}, {"fill", "#000"}});
    const double ms = tick_step(m_max), ps = tick_step(p_max - p_min);
    for (double m = ms; m <= m_max * 1.05; m += ms) {
        const Point p = at(m, 0);
        w.text({p.x, p.y + 14}, data_number(m), {{"text-anchor", "middle"}});
    }
    // Starts at the first multiple of the step not below p_min, so that the ticks fall on round
    // values.
    for (double p = std::ceil(p_min / ps) * ps; p <= p_max * 1.05; p += ps) {
        const Point q = at(0, p);
        // Repeated adding can leave a tiny remainder, or a negative zero, where zero is meant.
        w.text({q.x - 6, q.y + 4}, data_number(std::abs(p) < ps * 1e-9 ? 0 : p),
               {{"text-anchor", "end"}});
    }
    w.close_group();
    // The escapes are the two UTF-8 bytes of φ. A letter from A to F straight after them would be
    // read as part of the escape.
    w.text({kLeft + plot_w / 2, kHeight - 15}, "\xCF\x86Mn, Mu [" + moment + "]",
           {{"text-anchor", "middle"}, {"font-size", "13"}});
    // The rotation centre repeats the text's own position, so the label turns in place; change
    // both together.
    w.text({18, kTop + plot_h / 2}, "\xCF\x86Pn, Pu [" + force + "]",
           {{"text-anchor", "middle"},
            {"font-size", "13"},
            {"transform", "rotate(-90 18 " + svg_number(kTop + plot_h / 2) + ")"}});
    w.text({kWidth / 2, 22}, title, {{"text-anchor", "middle"}, {"font-size", "15"}});
    PathData path;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const Point p = at(curve[i].x, curve[i].y);
        i == 0 ? path.move(p) : path.line(p);
    }
    w.path(path, {{"class", "strength"},
                  {"fill", "none"},
                  {"stroke", "#1f5fa8"},
                  {"stroke-width", "2"},
                  {"data-points", std::to_string(curve.size())},
                  {"data-phi-pn-max", data_number(value(part(*d, "phi_pn_max")))}});
    // Drawn after the curve, so that the dots lie on top of it.
    w.open_group({{"class", "demands"}});
    for (const Demand& x : demands) {
        // Red only above 1; a utilisation of exactly 1, or a missing one, which reads as zero, is
        // green.
        w.circle(at(x.mu, x.pu), 3,
                 {{"fill", x.utilisation > 1 ? "#c0392b" : "#2e8b57"},
                  {"data-combination", x.combination},
                  {"data-position", x.position},
                  {"data-mu", data_number(x.mu)},
                  {"data-pu", data_number(x.pu)}});
    }
    w.close_group();
    return w.finish();
}

std::vector<std::pair<std::string, std::string>> interaction_pictures(
    const nlohmann::json& design) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const nlohmann::json& d : part(design, "diagrams")) {
        // The default of 0 matches the one in diagram_of, so an entry without a number is still
        // found.
        const int member = d.value("member", 0);
        out.emplace_back("interaction-" + std::to_string(member) + ".svg",
                         interaction_picture(design, member));
    }
    return out;
}

}  // namespace kaldex::drawings
