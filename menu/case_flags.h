#pragma once
// The load-case rows of the option screens, with what the data drive holds for each case.
#include <vector>

#include "common/config.h"
#include "menu/flag_form.h"

namespace kaldex::menu {

// Six rows from first_record on (82: analysis flags, 88: report flags). The note says whether
// the case has loads (analysis) or results (reports); a case without them is proposed as N.
enum class CaseNote { loads, results };
FlagGroup case_group(const Config& cfg, const char* heading, int first_record, CaseNote note);
// Whether any case of the group has loads (or results).
bool any_case_available(const FlagGroup& cases);

// Refuses a form whose case rows (the last six answers) are all N.
std::string some_case_selected(const std::vector<bool>& answers);

}  // namespace kaldex::menu
