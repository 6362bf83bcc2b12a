/*
 * Translates between the layer names of a drawing and the supports or sections they stand for.
 * Reading folds the spelling first, then tries the fixed support names, the RESTRAINT codes and
 * the two section forms in turn. A name that fits none of them is an ordinary layer and no fault,
 * whereas one that begins like a section but cannot be read to its end is refused. The writing
 * functions build names in the same grammar, so a change to one side needs the same change on the
 * other.
 */
#include "layer_names.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "common/errors.h"

namespace kaldex {

namespace {

// Letter case, blanks and underscores make no difference: "Section_30x50 pin k" becomes
// "SECTION-30X50-PIN-K". Later comparisons must therefore use upper case and hyphens.
std::string canonical(const std::string& name) {
    std::string t;
    for (char c : name) {
        if (c == ' ' || c == '_') c = '-';
        t += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return t;
}

bool starts(const std::string& s, const std::string& head) {
    return s.compare(0, head.size(), head) == 0;
}

// Reads a positive decimal number at s[pos]; advances pos.
std::optional<double> positive(const std::string& s, std::size_t& pos) {
    // strtod alone would also take leading blanks, a sign, or words such as INF, so the first
    // character must be a digit or a point.
    if (pos >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[pos])) || s[pos] == '.'))
        return std::nullopt;
    const char* begin = s.c_str() + pos;
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // Zero and a number too large for a double are refused as well; on any refusal pos stays where
    // it was.
    if (end == begin || !(v > 0) || !std::isfinite(v)) return std::nullopt;
    pos += static_cast<std::size_t>(end - begin);
    return v;
}

// "-PIN-J", "-PIN-K", "-PIN-JK" or nothing at s[pos], to the end of the name.
bool releases(const std::string& s, std::size_t pos, SectionLayer& out) {
    // The whole remainder must match, so any text after a valid suffix makes the name unreadable.
    std::string rest = s.substr(pos);
    if (rest.empty()) return true;
    if (rest == "-PIN-J")
        out.release_j = 1;
    else if (rest == "-PIN-K")
        out.release_k = 1;
    else if (rest == "-PIN-JK" || rest == "-PIN-KJ")
        out.release_j = out.release_k = 1;
    else
        return false;
    return true;
}

// Seven significant digits, without trailing zeros: 30 gives "30". A small value may come out as
// 1.6e-05, which positive() reads whole, exponent included.
std::string number(double v) {
    std::ostringstream o;
    o.precision(7);
    o << v;
    return o.str();
}

std::string release_suffix(const SectionLayer& s) {
    if (s.release_j && s.release_k) return "-PIN-JK";
    if (s.release_j) return "-PIN-J";
    if (s.release_k) return "-PIN-K";
    return "";
}

}  // namespace

// There are three outcomes: a support or section, a meaning left at its defaults for an ordinary
// layer, or nullopt with `fault` set. `fault` is not touched in the first two.
std::optional<LayerMeaning> layer_meaning(const std::string& name, std::string& fault) {
    std::string s = canonical(name);
    LayerMeaning m;
    struct Support {
        const char* name;
        int x, y, rotation;
    };
    static const Support kSupports[] = {
        {"FIXED", 1, 1, 1}, {"PINNED", 1, 1, 0}, {"ROLLER-X", 0, 1, 0}, {"ROLLER-Y", 1, 0, 0}};
    for (const Support& k : kSupports) {
        if (s == k.name) {
            m.kind = LayerMeaning::Kind::support;
            m.support = {{k.x, k.y, k.rotation}};
            return m;
        }
    }
    // Any other combination of codes, as the DXF writer names it: RESTRAINT-101 (X, Y, rotation).
    if (starts(s, "RESTRAINT-") && s.size() == 13 &&
        s.find_first_not_of("01", 10) == std::string::npos) {
        m.kind = LayerMeaning::Kind::support;
        // The head takes 10 characters, so the codes stand at 10, 11 and 12: RESTRAINT-101 holds x
        // and rotation and leaves y free.
        for (int k = 0; k < 3; ++k) m.support.code[k] = s[10 + static_cast<std::size_t>(k)] - '0';
        return m;
    }
    if (starts(s, "SECTION-")) {
        std::size_t pos = 8;
        auto b = positive(s, pos);
        // In SECTION-30X50 the first number ends at 10, the X is passed, and the second runs from
        // 11 to 13, the end. The X is upper case here because the name has been folded.
        bool by = b && pos < s.size() && s[pos] == 'X';
        if (by) ++pos;
        auto h = by ? positive(s, pos) : std::nullopt;
        if (!h || !releases(s, pos, m.section)) {
            fault = "layer " + shown_text(name) +
                    " is not a section layer like SECTION-30x50 or SECTION-30x50-PIN-K";
            return std::nullopt;
        }
        m.kind = LayerMeaning::Kind::section;
        m.section.b = *b;
        m.section.h = *h;
        return m;
    }
    if (starts(s, "PROPS-")) {
        std::size_t pos = 6;
        std::optional<double> a, i;
        // In PROPS-A0.12-I0.0016 the A at 6 is passed, the area runs from 7 to 11, and the inertia
        // starts at 13 after "-I".
        if (pos < s.size() && s[pos] == 'A') a = positive(s, ++pos);
        if (a && s.compare(pos, 2, "-I") == 0) {
            pos += 2;
            i = positive(s, pos);
        }
        if (!i || !releases(s, pos, m.section)) {
            fault =
                "layer " + shown_text(name) + " is not a section layer like PROPS-A0.12-I0.0016";
            return std::nullopt;
        }
        m.kind = LayerMeaning::Kind::section;
        m.section.rectangular = false;
        m.section.area = *a;
        m.section.inertia = *i;
        return m;
    }
    return m;
}

// A section of 30 by 50 released at K gives SECTION-30x50-PIN-K; the small x is folded again on
// reading.
std::string section_layer_name(const SectionLayer& s) {
    std::string base = s.rectangular ? "SECTION-" + number(s.b) + "x" + number(s.h)
                                     : "PROPS-A" + number(s.area) + "-I" + number(s.inertia);
    return base + release_suffix(s);
}

// The order of the tests counts: the second is reached only when not all three codes are set, so
// it means a free rotation. No code at all gives an empty name, as there is no support. What
// remains, such as rotation alone, becomes RESTRAINT-001.
std::string support_layer_name(const int code[3]) {
    if (code[0] && code[1] && code[2]) return "FIXED";
    if (code[0] && code[1]) return "PINNED";
    if (!code[0] && code[1] && !code[2]) return "ROLLER-X";
    if (code[0] && !code[1] && !code[2]) return "ROLLER-Y";
    if (!code[0] && !code[1] && !code[2]) return "";
    return "RESTRAINT-" + std::to_string(code[0]) + std::to_string(code[1]) +
           std::to_string(code[2]);
}

}  // namespace kaldex
