/*
 * Shows yes/no questions in groups, lets the user edit them row by row, and stores the confirmed
 * answers in the configuration file. The groups are flattened into one list of flags with a
 * parallel list of answers, and both share the same index through display, checking and writing.
 * Nothing reaches the file until the user confirms, the form's check accepts and the project is
 * found unchanged.
 */
#include "menu/flag_form.h"

#include <map>

#include "common/config.h"
#include "menu/menu_screen.h"

namespace kaldex::menu {

namespace {

constexpr int kLabelColumn = 8;
constexpr int kAnswerColumn = 42;  // the field: one character
constexpr int kNoteColumn = 48;
constexpr int kConfirmColumn = 8;

std::string row_prefix(const Flag& f) {
    std::string p(static_cast<std::size_t>(kLabelColumn - 1), ' ');
    p += f.label + " ";
    // Dots fill up to column 38 and " : " takes three more, so the field starts at column 42.
    // "Dead Load" gets 21 dots; a label of more than 30 characters pushes the field to the right.
    if (static_cast<int>(p.size()) < kAnswerColumn - 4) {
        p.append(static_cast<std::size_t>(kAnswerColumn - 4) - p.size(), '.');
    }
    p += " : ";
    return p;
}

std::string row_rest(const Flag& f, bool answer) {
    std::string r = yes_no_text(answer);
    // Pads the answer to six characters, which puts the note at column 48.
    r.resize(static_cast<std::size_t>(kNoteColumn - kAnswerColumn), ' ');
    return r + f.note;
}

// One row: the answer shown, edited in place until it is Y, N or kept with Enter.
bool edit_row(Screen& s, const Flag& f, bool answer) {
    const std::string prefix = row_prefix(f);
    for (;;) {
        s.text(prefix);
        FieldInput in = edit_shown(s, prefix, row_rest(f, answer), 1, FieldKind::text);
        // Goes back up to the row, so that the next try or the final text overwrites it.
        s.cursor_up(1);
        if (!in.empty()) {
            if (in.text != "Y" && in.text != "N") {
                s.bell();
                continue;
            }
            answer = in.text == "Y";
        }
        s.line(prefix + row_rest(f, answer));
        return answer;
    }
}

int value_of(const ConfigRecord& r, int field) {
    // Field 1 is r[1] and r[2], field 2 is r[3] and r[4], low byte first: 44 and 1 give 300.
    int lo = 2 * field - 1;
    return r[static_cast<std::size_t>(lo)] | (r[static_cast<std::size_t>(lo + 1)] << 8);
}

void write_changes(ConfigFile& file, const std::vector<const Flag*>& flags,
                   const std::vector<bool>& answers) {
    // Records in ascending order; a record with two fields is written once.
    std::map<int, std::pair<int, int>> changed;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const Flag& f = *flags[i];
        // Compares meanings, not numbers: a case flag stored as 5 and answered Y stays 5.
        if (stored_answer(file, f) == answers[i]) continue;
        auto it = changed.find(f.record);
        if (it == changed.end()) {
            // Both fields start from their stored values, so changing one keeps the other; a
            // second flag of the same record finds this entry and adds its change to it.
            ConfigRecord r = file.record(f.record);
            it = changed.emplace(f.record, std::pair{value_of(r, 1), value_of(r, 2)}).first;
        }
        (f.field == 1 ? it->second.first : it->second.second) = answers[i] ? 1 : 0;
    }
    // The answers of one confirmed form are saved together, in one step.
    std::vector<std::pair<int, ConfigRecord>> records;
    for (const auto& [record, values] : changed) {
        ConfigRecord r = small_int_record(values.first, values.second);
        // The rebuilt record takes its first byte from the stored one.
        r[0] = file.record(record)[0];
        records.emplace_back(record, r);
    }
    if (!records.empty()) file.write_records(records);
}

}  // namespace

bool stored_answer(const ConfigFile& file, const Flag& f) {
    int low_byte = f.field == 1 ? file.small_int(f.record) : file.second_small_int(f.record);
    // A stored 2 therefore means Y for a case flag but N for an option.
    return f.case_flag ? low_byte != 0 : low_byte == 1;
}

std::optional<std::vector<bool>> edit_flags(Screen& s, ConfigFile& file, const FlagForm& form) {
    std::vector<const Flag*> flags;
    for (const FlagGroup& g : form.groups) {
        for (const Flag& f : g.flags) flags.push_back(&f);
    }
    std::vector<bool> answers;
    // An unavailable row starts at N even if Y is stored, so confirming it unchanged writes 0.
    for (const Flag* f : flags) answers.push_back(f->available && stored_answer(file, *f));

    std::string message;
    for (;;) {
        banner(s, form.title);
        project_block(s);
        if (!message.empty()) show_message(s, message);
        message.clear();
        if (!form.warning.empty()) {
            s.line_at(kLabelColumn, form.warning);
            s.newline();
        }
        // Runs on across the groups, in the order in which the flags were flattened.
        std::size_t i = 0;
        for (const FlagGroup& g : form.groups) {
            s.line_at(kLabelColumn, g.heading);
            s.rule('-', static_cast<int>(g.heading.size()), kLabelColumn);
            for (std::size_t k = 0; k < g.flags.size(); ++k, ++i) {
                answers[i] = edit_row(s, *flags[i], answers[i]);
            }
            s.newline();
        }
        // Any answer but Y shows the form again with the answers as edited, not as stored.
        if (s.all_right(kConfirmColumn) != 'Y') continue;
        if (form.check) message = form.check(answers);
        if (!message.empty()) continue;
        // Asked last, right before writing; the empty result tells the caller to rebuild the form,
        // with the file untouched.
        if (form.changed_under_it && form.changed_under_it()) return std::nullopt;
        write_changes(file, flags, answers);
        return answers;
    }
}

}  // namespace kaldex::menu
