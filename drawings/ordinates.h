#pragma once
// Values drawn as ordinates along members: where a station lies on the page, which way a
// positive value is drawn, the one 1-2-5 scale of a picture, and the thinning of polylines.
#include <string>
#include <vector>

#include "drawings/sheet.h"

namespace kaldex::drawings {

// Page point of the station at distance x from end J of member m.
Point station_point(const Sheet& s, int m, double x);

// A 1-2-5 scale: `per_cm` value units per centimetre of page, chosen so that the largest
// ordinate is about `target` page units long.
struct OrdinateScale {
    double per_cm = 1;
    double units_per_value = 0;  // page units per value unit
};
OrdinateScale ordinate_scale(double largest, double target);
// The ordinate length that suits the frame on its page: 0.4 of the median member length, kept
// between 2.5 and 16 mm (short members of a large frame must not be buried in their neighbours'
// diagrams).
double ordinate_target(const Sheet& s);

// Places for the label of the ordinate of member m at distance x from end J, best first:
// beyond its tip (the ordinate `offset` page units along `side`, the page direction of a
// positive value), further out and slid along the member, and last by the member on the other
// side. The sheet keeps only the places that belong to the member (Sheet::misplacement), so a
// value at a shared joint moves into its own member. A short member on the page gets only the
// near places.
std::vector<Point> ordinate_label_places(const Sheet& s, int m, double x, double offset,
                                         Point side);

// "Scale 1 cm = 5000 kgf·m" in the corner above the scale bar, its space kept from labels.
void scale_statement(Sheet& s, const OrdinateScale& scale, const std::string& unit);

// Drops the points of a polyline that lie within `tolerance` page units of the straight line
// between their kept neighbours; the first and last points and those flagged `keep` stay.
std::vector<Point> thinned(const std::vector<Point>& points, const std::vector<bool>& keep,
                           double tolerance = 0.3);

}  // namespace kaldex::drawings
