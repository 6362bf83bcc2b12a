/*
 * Scans SVG text by character search instead of parsing XML, turning opening and empty tags into a
 * flat list of elements and path text into lists of points. The public functions chain: with()
 * filters copies out of what elements() returns, and subpaths() takes the d attribute of an
 * element found that way. No state is kept between calls.
 */
#include "drawings/tests/svg_reading.h"

#include <cctype>
#include <cstdlib>

namespace kaldex::drawings::test {

namespace {
std::string unescape(std::string s) {
    // The ampersand entity comes last and each search resumes past the replacement, so nothing is
    // decoded twice: "&amp;lt;" becomes "&lt;", not "<".
    const std::pair<const char*, const char*> map[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : map) {
        for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + 1)) {
            s.replace(p, std::string(from).size(), to);
        }
    }
    return s;
}
}  // namespace

std::vector<Element> elements(const std::string& svg) {
    std::vector<Element> out;
    std::size_t pos = 0;
    while ((pos = svg.find('<', pos)) != std::string::npos) {
        if (svg[pos + 1] == '/' || svg[pos + 1] == '?' || svg[pos + 1] == '!') {
            ++pos;
            continue;
        }
        const std::size_t end = svg.find('>', pos);
        Element e;
        std::size_t p = pos + 1;
        while (p < end && !std::isspace(static_cast<unsigned char>(svg[p])) && svg[p] != '/') {
            e.name += svg[p++];
        }
        while (p < end) {
            while (p < end && (std::isspace(static_cast<unsigned char>(svg[p])) || svg[p] == '/')) {
                ++p;
            }
            const std::size_t eq = svg.find('=', p);
            // An equals sign beyond this tag belongs to later markup or text, so the attribute
            // loop ends here, as it does after the slash of an empty tag.
            if (eq == std::string::npos || eq > end) break;
            const std::string name = svg.substr(p, eq - p);
            // The value must be in double quotes directly after the equals sign; q1 is the opening
            // quote and q2 the closing one.
            const std::size_t q1 = eq + 1, q2 = svg.find('"', q1 + 1);
            e.attributes[name] = unescape(svg.substr(q1 + 1, q2 - q1 - 1));
            p = q2 + 1;
        }
        if (e.name == "text" || e.name == "title") {
            const std::size_t close = svg.find('<', end);
            e.text = unescape(svg.substr(end + 1, close - end - 1));
        }
        out.push_back(std::move(e));
        pos = end;
    }
    return out;
}

std::vector<Element> with(const std::vector<Element>& all, const std::string& a,
                          const std::string& v) {
    std::vector<Element> out;
    for (const Element& e : all) {
        auto it = e.attributes.find(a);
        if (it != e.attributes.end() && it->second == v) out.push_back(e);
    }
    return out;
}

std::vector<std::vector<Point>> subpaths(const std::string& d) {
    std::vector<std::vector<Point>> out;
    const char* p = d.c_str();
    while (*p) {
        const char c = *p++;
        if (c == 'M' || c == 'L') {
            char* e;
            Point q;
            q.x = std::strtod(p, &e);
            // Coordinates need white space between them, which strtod skips. "M 0 0 L 3 4 Z" gives
            // one subpath of two points, as Z adds none.
            q.y = std::strtod(e, &e);
            p = e;
            if (c == 'M') out.emplace_back();
            out.back().push_back(q);
        }
    }
    return out;
}

}  // namespace kaldex::drawings::test
