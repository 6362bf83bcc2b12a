#pragma once
// Selection 2: the drives of the programs and of the data.

namespace kaldex::install {

class Installation;

// Asks both drive letters (capitals A to F, the two different) until the user confirms them.
// The data drive is stored when the installation ends.
void define_drives(Installation& st);

}  // namespace kaldex::install
