#pragma once
// Titles and labels of the six load cases as the two load programs show them.
#include <string>

namespace kaldex::loads {

enum class LoadProgram { input, modification };

// "[ DEAD LOAD ]" and the like; the two programs pad some titles differently.
std::string case_title(LoadProgram program, int case_index);
// "Dead Load :" and the like, on the case selection screen.
std::string selection_label(int case_index);

}  // namespace kaldex::loads
