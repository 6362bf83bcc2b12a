#pragma once
// The member box of the member screen: the group's members centred in cells of five columns.
#include <string>
#include <vector>

namespace kaldex::loads {

// Column of the first cell for a group of `size` members (the row of cells stays centred).
int member_box_first_column(int size);
// The line of cells: each signed member number right-aligned in four columns and a blank.
std::string member_box_line(const std::vector<int>& members);

}  // namespace kaldex::loads
