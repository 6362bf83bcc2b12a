#pragma once
// Writing SVG 1.1 text: escaping, numbers in user units, and an element writer that keeps the
// nesting of groups. No scripts and no external references are ever written.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kaldex::drawings {

// Text and attribute values with &, <, >, " and ' escaped.
std::string xml_escape(std::string_view text);
// A coordinate or length in user units: one decimal, no trailing zeros, "-0" written as "0".
std::string svg_number(double v);
// A number carried in a data attribute, to six significant digits (%.6g): the value to within a
// part in a million, for a test or a script to check the picture by; not enough to read a
// single-precision value back exactly (that takes nine), which the exports are for.
std::string data_number(double v);

using Attributes = std::vector<std::pair<std::string, std::string>>;

struct Point {
    double x = 0, y = 0;
};

// A path's "d" text built command by command.
class PathData {
  public:
    PathData& move(Point p);
    PathData& line(Point p);
    // Circular arc of radius r to p (SVG arc flags).
    PathData& arc(double r, bool large, bool sweep, Point p);
    PathData& close();
    bool empty() const { return d_.empty(); }
    const std::string& text() const { return d_; }

  private:
    void point(Point p);
    std::string d_;
};

class SvgWriter {
  public:
    // A page of width x height user units printed at the given size in millimetres.
    SvgWriter(double width, double height, double width_mm, double height_mm,
              std::string_view title);
    // An inline <svg> for an HTML page (no XML declaration).
    static SvgWriter inline_svg(double width, double height, std::string_view title);

    void open_group(const Attributes& attributes);
    void close_group();
    void line(Point a, Point b, const Attributes& attributes = {});
    void path(const PathData& d, const Attributes& attributes = {});
    void polygon(const std::vector<Point>& points, const Attributes& attributes = {});
    void circle(Point c, double r, const Attributes& attributes = {});
    void rect(Point corner, double w, double h, const Attributes& attributes = {});
    void text(Point p, std::string_view content, const Attributes& attributes = {});
    // Text of the finished document (closes the groups still open).
    std::string finish();

  private:
    SvgWriter() = default;
    void element(std::string_view name, const std::string& geometry, const Attributes& a);
    std::string out_;
    int depth_ = 0;
};

}  // namespace kaldex::drawings
