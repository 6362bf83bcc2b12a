/*
 * Builds the load-case rows of an option form from the files found on the data drive, and supplies
 * the check that rejects a form with no case chosen.
 */
#include "menu/case_flags.h"

#include "common/files.h"
#include "common/project_files.h"

namespace kaldex::menu {

FlagGroup case_group(const Config& cfg, const char* heading, int first_record, CaseNote note) {
    FlagGroup g{heading, {}};
    for (int c = 1; c <= kCases; ++c) {
        bool available = false;
        std::string text;
        if (note == CaseNote::loads) {
            available = !empty_or_missing(load_file(cfg, c));
            text = available ? "loads entered" : "no loads";
        } else {
            available = !empty_or_missing(solu_file(cfg, c));
            text = available ? "results computed" : "not analysed";
        }
        // Case c is kept in record first_record + c - 1: counting from 82, case 3 has record 84.
        g.flags.push_back(Flag{load_case(c).name, first_record + c - 1, 1, true, text, available});
    }
    return g;
}

bool any_case_available(const FlagGroup& cases) {
    for (const Flag& f : cases.flags) {
        if (f.available) return true;
    }
    return false;
}

std::string some_case_selected(const std::vector<bool>& answers) {
    // Needs the case group last in the form and at least kCases answers: with three print options
    // before six cases, the scan starts at index 3.
    for (std::size_t i = answers.size() - kCases; i < answers.size(); ++i) {
        if (answers[i]) return "";
    }
    return "NO LOAD CASE IS SELECTED";
}

}  // namespace kaldex::menu
