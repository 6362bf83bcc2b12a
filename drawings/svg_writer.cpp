/*
 * Builds an SVG document as one growing string. Shape calls format their coordinates through
 * svg_number and pass them to element, which adds the escaped attributes; text writes its own tags
 * because it has content. PathData gathers path commands separately, to be handed to path as a
 * whole. Open groups are counted in depth_, so that finish can close those left open before it
 * ends the document and moves the string out, which makes it the last call on a writer.
 */
#include "drawings/svg_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kaldex::drawings {

// Both quote marks are replaced too, so the result fits an attribute value as well as element
// text.
std::string xml_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // Control characters are not allowed in XML 1.0; a project name typed on an old
                // terminal may hold one.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                    out += ' ';
                } else {
                    // The bytes of a multi-byte UTF-8 character arrive here unchanged: the
                    // unsigned cast above keeps them from comparing as negative and so passing for
                    // control characters.
                    out += c;
                }
        }
    }
    return out;
}

// Rounds to a tenth and drops a closing ".0": 12.34 gives 12.3 and 11.98 gives 12. NaN and
// infinity become 0, since SVG has no way to write them as a coordinate.
std::string svg_number(double v) {
    if (!std::isfinite(v)) return "0";
    double r = std::round(v * 10) / 10;
    // Catches negative zero as well: -0.04 rounds to -0, which would otherwise come out with its
    // sign.
    if (r == 0) return "0";
    // to_chars writes what printf's "%.1f" writes, without the locale and format parsing that
    // cost a fifth of a large drawing's time.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, 1).ptr;
    std::string s(buf, end);
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

std::string data_number(double v) {
    if (!std::isfinite(v)) return "0";
    if (v == 0) return "0";
    char buf[32];  // as printf's "%.6g"
    return std::string(buf,
                       std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6).ptr);
}

void PathData::point(Point p) {
    d_ += svg_number(p.x);
    d_ += ' ';
    d_ += svg_number(p.y);
}

PathData& PathData::move(Point p) {
    d_ += 'M';
    point(p);
    return *this;
}

PathData& PathData::line(Point p) {
    d_ += 'L';
    point(p);
    return *this;
}

PathData& PathData::arc(double r, bool large, bool sweep, Point p) {
    d_ += 'A';
    // The radius is written twice and the axis rotation is 0, so the arc is circular. The flags
    // follow in SVG's order, large arc and then sweep.
    d_ +=
        svg_number(r) + ' ' + svg_number(r) + " 0 " + (large ? "1 " : "0 ") + (sweep ? "1 " : "0 ");
    point(p);
    return *this;
}

PathData& PathData::close() {
    d_ += 'Z';
    return *this;
}

SvgWriter::SvgWriter(double width, double height, double width_mm, double height_mm,
                     std::string_view title) {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
            svg_number(width_mm) + "mm\" height=\"" + svg_number(height_mm) +
            "mm\" viewBox=\"0 0 " + svg_number(width) + ' ' + svg_number(height) +
            "\" font-family=\"sans-serif\">\n";
    out_ += "<title>" + xml_escape(title) + "</title>\n";
    depth_ = 0;
}

// Leaves out the XML declaration, which may stand only at the start of a document, and the size in
// millimetres, so that the surrounding page settles the size.
SvgWriter SvgWriter::inline_svg(double width, double height, std::string_view title) {
    SvgWriter w;
    w.out_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " +
             svg_number(width) + ' ' + svg_number(height) +
             "\" font-family=\"sans-serif\" role=\"img\">\n";
    w.out_ += "<title>" + xml_escape(title) + "</title>\n";
    return w;
}

namespace {
std::string attribute_text(const Attributes& a) {
    std::string s;
    for (const auto& [name, value] : a) s += ' ' + name + "=\"" + xml_escape(value) + '"';
    return s;
}
}  // namespace

void SvgWriter::open_group(const Attributes& attributes) {
    out_ += "<g" + attribute_text(attributes) + ">\n";
    ++depth_;
}

void SvgWriter::close_group() {
    // A close without an open group is ignored; it would otherwise write an end tag that matches
    // nothing.
    if (depth_ == 0) return;
    out_ += "</g>\n";
    --depth_;
}

// name and geometry go out as they are and only the attributes are escaped, so geometry must be
// ready markup that starts with a space.
void SvgWriter::element(std::string_view name, const std::string& geometry, const Attributes& a) {
    out_ += '<';
    out_ += name;
    out_ += geometry;
    out_ += attribute_text(a);
    out_ += "/>\n";
}

void SvgWriter::line(Point a, Point b, const Attributes& attributes) {
    element("line",
            " x1=\"" + svg_number(a.x) + "\" y1=\"" + svg_number(a.y) + "\" x2=\"" +
                svg_number(b.x) + "\" y2=\"" + svg_number(b.y) + '"',
            attributes);
}

void SvgWriter::path(const PathData& d, const Attributes& attributes) {
    if (d.empty()) return;
    element("path", " d=\"" + d.text() + '"', attributes);
}

void SvgWriter::polygon(const std::vector<Point>& points, const Attributes& attributes) {
    std::string p;
    for (const Point& q : points) {
        if (!p.empty()) p += ' ';
        p += svg_number(q.x) + ',' + svg_number(q.y);
    }
    element("polygon", " points=\"" + p + '"', attributes);
}

void SvgWriter::circle(Point c, double r, const Attributes& attributes) {
    element(
        "circle",
        " cx=\"" + svg_number(c.x) + "\" cy=\"" + svg_number(c.y) + "\" r=\"" + svg_number(r) + '"',
        attributes);
}

void SvgWriter::rect(Point corner, double w, double h, const Attributes& attributes) {
    element("rect",
            " x=\"" + svg_number(corner.x) + "\" y=\"" + svg_number(corner.y) + "\" width=\"" +
                svg_number(w) + "\" height=\"" + svg_number(h) + '"',
            attributes);
}

void SvgWriter::text(Point p, std::string_view content, const Attributes& attributes) {
    out_ += "<text x=\"" + svg_number(p.x) + "\" y=\"" + svg_number(p.y) + '"' +
            attribute_text(attributes) + '>' + xml_escape(content) + "</text>\n";
}

std::string SvgWriter::finish() {
    while (depth_ > 0) close_group();
    out_ += "</svg>\n";
    return std::move(out_);
}

}  // namespace kaldex::drawings
