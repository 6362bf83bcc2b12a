#pragma once
// Deformed bars of ASTM A615: the inch-pound sizes #3 to #11 and the same bars by their metric
// designations 10 to 36 (nominal diameter in millimetres, rounded), with their nominal diameter
// and area.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/aci318/code_units.h"

namespace kaldex::aci318 {

struct Bar {
    std::string name;     // "#5" or "16"
    double diameter = 0;  // mm
    double area = 0;      // mm²
};

// The bar named "#3".."#11" or "10".."36"; nothing for any other name.
std::optional<Bar> find_bar(std::string_view name);
// The sizes of one system, smallest first.
std::vector<Bar> bar_sizes(CodeUnits u);
// The same bar under the other system's name ("#5" for "16").
Bar same_bar_in(CodeUnits u, const Bar& bar);

// The least number of bars of `bar` holding `area` (at least `least`).
int bars_for_area(const Bar& bar, double area, int least);

// The clear spacing of n bars in one layer across a width `b` with the clear cover and a
// stirrup of diameter `stirrup` on each side (a single bar: the whole clear width).
double clear_spacing(double b, double clear_cover, double stirrup, const Bar& bar, int n);
// The least clear spacing of parallel bars in a layer (25.2.1): the larger of 25 mm (1 in), db
// and 4/3 of the nominal maximum size of the coarse aggregate.
double least_beam_spacing(CodeUnits u, const Bar& bar, double aggregate);
// The same for longitudinal column bars (25.2.3): 40 mm (1.5 in), 1.5·db, 4/3 of the aggregate.
double least_column_spacing(CodeUnits u, const Bar& bar, double aggregate);

}  // namespace kaldex::aci318
