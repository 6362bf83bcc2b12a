#pragma once
// The joints of a drawing as line ends are met: an end within the tolerance of a joint already
// met is that joint. Found through a grid of cells at least twice the tolerance wide, so that
// each end is compared with the few joints near it, not with every joint.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kaldex {

class JointPlaces {
  public:
    // `extent`: the largest coordinate magnitude of the drawing, which keeps the cells' numbers
    // exact whatever the tolerance.
    JointPlaces(double tolerance, double extent);

    // The number (from 1) of the first joint met within the tolerance of (x, y); 0 when there
    // is none and `create` is false, else a new joint there.
    int at(double x, double y, bool create);

    const std::vector<std::pair<double, double>>& places() const { return places_; }

  private:
    std::pair<std::int64_t, std::int64_t> cell(double x, double y) const;

    double tolerance_, width_;
    std::vector<std::pair<double, double>> places_;
    struct CellHash {
        std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& c) const {
            // Unsigned: the cells' numbers may be as large as the extent allows.
            return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(c.first) * 1'000'003u +
                                              static_cast<std::uint64_t>(c.second));
        }
    };
    std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::vector<int>, CellHash> cells_;
};

}  // namespace kaldex
