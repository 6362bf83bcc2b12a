#pragma once
// The units B:DESIGN.DAT names in its "labels", by the key it gives each kind of quantity: its
// writer labels its numbers with them, and a reader that shows them in other units relabels
// them by the same keys.
#include <string_view>
#include <utility>

#include "units.h"

namespace kaldex {

inline constexpr std::pair<std::string_view, Quantity> kDesignLabels[] = {
    {"force", Quantity::force},
    {"moment", Quantity::moment},
    {"length", Quantity::length},
    {"section", Quantity::section_size},
    {"area", Quantity::area},
    {"stress", Quantity::stress},
    {"deflection", Quantity::displacement},
    {"inertia", Quantity::inertia},
};

}  // namespace kaldex
