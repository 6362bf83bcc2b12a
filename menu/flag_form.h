#pragma once
// The option screens of the main menu: yes/no answers kept in small-integer fields of
// KALDEX.INF, shown with their current values, changed in place with the field editor,
// confirmed with "All Right (Y/N)" and then written one record at a time.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/program.h"
#include "common/screen.h"

namespace kaldex::menu {

struct Flag {
    std::string label;  // "Dead Load"
    int record;         // record of KALDEX.INF
    int field = 1;      // 1: bytes 2-3, 2: bytes 4-5
    bool case_flag;     // a case flag is set by any non-zero value, an option only by 1
    std::string note;   // shown after the answer ("loads entered")
    // Whether the case has anything to work on (loads to analyse, results to report): the form
    // proposes the stored answer for such a row and N for the others.
    bool available = true;
};

struct FlagGroup {
    std::string heading;  // "LOAD CASES TO ANALYSE"
    std::vector<Flag> flags;
};

struct FlagForm {
    std::string title;  // banner title
    std::vector<FlagGroup> groups;
    std::string warning;  // shown above the groups when not empty
    // Refuses a set of answers (in form order) with a message, "" when they are acceptable.
    std::function<std::string(const std::vector<bool>&)> check;
    // Whether the project the rows describe changed while the form was open; asked once the
    // answers are confirmed. Empty: never.
    std::function<bool()> changed_under_it;
};

// The meaning of a flag as stored.
bool stored_answer(const ConfigFile& file, const Flag& f);

// Runs the form, proposing for each row the stored answer where the row is available and N
// where it is not. Once the answers are confirmed, every record whose meaning changed is written
// (the other field of a two-field record and byte 1 are kept as stored) and the answers are
// returned; nothing is written and nothing returned when the project changed under the form.
std::optional<std::vector<bool>> edit_flags(Screen& s, ConfigFile& file, const FlagForm& form);

}  // namespace kaldex::menu
