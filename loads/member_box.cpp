/*
 * Lays out a group's member numbers as one centred line: one member starts at column 37, two at
 * floor(34.5) = 34, and an empty group gives no cells.
 */
#include "loads/member_box.h"

#include <cmath>
#include <cstdio>

#include "common/screen_row.h"

namespace kaldex::loads {

int member_box_first_column(int size) {
    return static_cast<int>(std::floor((74.0 - 5.0 * (size - 1)) / 2.0));
}

std::string member_box_line(const std::vector<int>& members) {
    Row row;
    int column = member_box_first_column(static_cast<int>(members.size()));
    for (int m : members) {
        char cell[16];
        std::snprintf(cell, sizeof cell, "%4d ", m);
        row.at(column, cell);
        column += 5;
    }
    return row.text();
}

}  // namespace kaldex::loads
