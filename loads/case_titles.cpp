/*
 * Takes titles and labels from the shared load_case table, so that both programs number the cases
 * alike.
 */
#include "loads/case_titles.h"

#include "common/load_cases.h"

namespace kaldex::loads {

std::string case_title(LoadProgram program, int case_index) {
    return program == LoadProgram::input ? load_case(case_index).load_input_title
                                         : load_case(case_index).title;
}

std::string selection_label(int case_index) {
    return std::string(load_case(case_index).name) + " :";
}

}  // namespace kaldex::loads
