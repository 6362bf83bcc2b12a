#pragma once
// Selection 3: the unit system.

namespace kaldex::install {

class Installation;

// Shows the units of both systems and asks for 1 (metric) or 2 (English). The choice is stored
// when the installation ends.
void define_unit_system(Installation& st);

}  // namespace kaldex::install
