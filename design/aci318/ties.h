#pragma once
// Ties of columns (25.7.2): their size from the longitudinal bars and their spacing.
#include "design/aci318/bars.h"

namespace kaldex::aci318 {

struct Ties {
    Bar bar;
    double spacing = 0;  // mm: the least of 16·db, 48·d(tie) and the least section dimension
};

// #3 (10) ties for longitudinal bars up to #10 (32), #4 (13) for larger ones (25.7.2.2).
Ties column_ties(CodeUnits u, const Bar& longitudinal, double least_dimension);

}  // namespace kaldex::aci318
