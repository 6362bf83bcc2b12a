/*
 * Looks up reinforcing bars in a fixed table and works out how many are needed and how far apart
 * they lie. The table is in inches, and bar_of converts each row on the way out, so the other
 * functions work in mm and mm².
 */
#include "design/aci318/bars.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kaldex::aci318 {

namespace {

struct BarRow {
    const char* us;
    const char* si;
    double diameter_in, area_in2;
};

// ASTM A615 / A615M, Appendix A of ACI 318-19.
constexpr std::array<BarRow, 9> kBars = {{{"#3", "10", 0.375, 0.11},
                                          {"#4", "13", 0.500, 0.20},
                                          {"#5", "16", 0.625, 0.31},
                                          {"#6", "19", 0.750, 0.44},
                                          {"#7", "22", 0.875, 0.60},
                                          {"#8", "25", 1.000, 0.79},
                                          {"#9", "29", 1.128, 1.00},
                                          {"#10", "32", 1.270, 1.27},
                                          {"#11", "36", 1.410, 1.56}}};

Bar bar_of(const BarRow& row, CodeUnits u) {
    return {u == CodeUnits::us ? row.us : row.si, row.diameter_in * kMmPerInch,
            row.area_in2 * kMmPerInch * kMmPerInch};
}

}  // namespace

// The # keeps the two sets of names apart: "#10" is the 1.270 in bar, "10" the 0.375 in one.
std::optional<Bar> find_bar(std::string_view name) {
    for (const BarRow& row : kBars) {
        if (name == row.us) return bar_of(row, CodeUnits::us);
        if (name == row.si) return bar_of(row, CodeUnits::si);
    }
    return std::nullopt;
}

std::vector<Bar> bar_sizes(CodeUnits u) {
    std::vector<Bar> out;
    for (const BarRow& row : kBars) out.push_back(bar_of(row, u));
    return out;
}

Bar same_bar_in(CodeUnits u, const Bar& bar) {
    for (const BarRow& row : kBars)
        if (bar.name == row.us || bar.name == row.si) return bar_of(row, u);
    // A bar that is not in the table comes back unchanged, name included.
    return bar;
}

// Needs a bar area above zero. With bars of 200 mm², an area of 610 mm² gives 3.05 and so 4 bars;
// an area of 0 gives 0, which is raised to the least number.
int bars_for_area(const Bar& bar, double area, int least) {
    // A hair of tolerance so that an area worked out as exactly n bars does not ask for n + 1.
    const int n = static_cast<int>(std::ceil(area / bar.area - 1e-9));
    return std::max(n, least);
}

double clear_spacing(double b, double clear_cover, double stirrup, const Bar& bar, int n) {
    const double clear_width = b - 2 * (clear_cover + stirrup);
    // A single bar has no gap between bars, and n - 1 would be a division by zero.
    if (n <= 1) return clear_width - bar.diameter;
    // For b = 300, cover 40, stirrup 10 and three 20 mm bars: (200 - 60) / 2 = 70 mm. A negative
    // result means the bars do not fit.
    return (clear_width - n * bar.diameter) / (n - 1);
}

double least_beam_spacing(CodeUnits u, const Bar& bar, double aggregate) {
    // With the metric 16 bar and 20 mm aggregate the candidates are 25, 15.875 and 26.67 mm, so
    // the aggregate governs.
    return std::max({code_length(u, 25, 1), bar.diameter, 4.0 / 3.0 * aggregate});
}

double least_column_spacing(CodeUnits u, const Bar& bar, double aggregate) {
    return std::max({code_length(u, 40, 1.5), 1.5 * bar.diameter, 4.0 / 3.0 * aggregate});
}

}  // namespace kaldex::aci318
