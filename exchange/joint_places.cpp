#include "joint_places.h"

#include <algorithm>
#include <cmath>

namespace kaldex {

JointPlaces::JointPlaces(double tolerance, double extent)
    : tolerance_(tolerance),
      // Two ends within the tolerance lie in neighbouring cells even after the rounding of
      // their quotients; below 2^-40 of the extent the cells' numbers would not be exact.
      width_(2 * std::max(tolerance, std::ldexp(extent, -40))) {
    if (!(width_ > 0)) width_ = 1;
}

std::pair<std::int64_t, std::int64_t> JointPlaces::cell(double x, double y) const {
    // A place beyond the extent (a support far off) keeps a number the cast can take.
    auto number = [this](double v) {
        const double q = std::floor(v / width_);
        return std::isnan(q) ? 0 : static_cast<std::int64_t>(std::clamp(q, -0x1p62, 0x1p62));
    };
    return {number(x), number(y)};
}

int JointPlaces::at(double x, double y, bool create) {
    const auto [cx, cy] = cell(x, y);
    int found = 0;
    for (std::int64_t i = cx - 1; i <= cx + 1; ++i) {
        for (std::int64_t k = cy - 1; k <= cy + 1; ++k) {
            auto it = cells_.find({i, k});
            if (it == cells_.end()) continue;
            for (int j : it->second) {
                const auto& p = places_[static_cast<std::size_t>(j - 1)];
                if (std::hypot(p.first - x, p.second - y) <= tolerance_ &&
                    (found == 0 || j < found))
                    found = j;
            }
        }
    }
    if (found != 0 || !create) return found;
    places_.push_back({x, y});
    const int number = static_cast<int>(places_.size());
    cells_[{cx, cy}].push_back(number);
    return number;
}

}  // namespace kaldex
