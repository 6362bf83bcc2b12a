/*
 * Draws the parts of a numbered menu on the Screen it is given and reads the user's choice. No
 * state is kept between calls, so the pieces fit together through the cursor row alone:
 * show_status leaves it on the prompt line for ask_selection, which leaves it one line lower for
 * refuse, which brings it back up for the next question. The geometry file is looked at afresh on
 * each call.
 */
#include "menu/menu_screen.h"

#include <cmath>

#include "common/files.h"
#include "common/project_files.h"

namespace kaldex::menu {

namespace {
constexpr int kRuleLength = 78;
constexpr int kChoiceColumn = 17;
constexpr int kLeaderEnd = 58;  // the dots end before this column, the bracket starts after it
constexpr int kPromptColumn = 30;
constexpr const char* kSelectionPrompt = "Which is your Selection :";

// Half the spare width goes to the left: 20 characters give (78 - 20) / 2 + 1 = column 30. Text
// wider than the rule would give 0 or less, hence the floor of 1.
int centred_column(const std::string& text) {
    int col = (kRuleLength - static_cast<int>(text.size())) / 2 + 1;
    return col < 1 ? 1 : col;
}
}  // namespace

void banner(Screen& s, const std::string& title) {
    title_banner(s, {.rule_length = kRuleLength,
                     .title_column = centred_column(title),
                     .title = title,
                     .banner_column = 11});
    s.newline();
}

std::string project_name(const Config& cfg) {
    ProjectFile f = geometry_file(cfg);
    if (empty_or_missing(f)) return "";
    std::string text;
    try {
        text = read_file(f);
    } catch (const std::exception&) {
        return "";
    }
    // Without a line end find_first_of gives npos and the whole text is taken.
    std::string name = text.substr(0, text.find_first_of("\r\n"));
    if (name.size() > 60) name.resize(60);
    // Bytes outside printable ASCII become "?" one by one, so a control code in the file cannot
    // act on the terminal.
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    }
    return name;
}

bool has_geometry(const Config& cfg) {
    return !empty_or_missing(geometry_file(cfg));
}

void project_block(Screen& s, BlankAfter blank) {
    const Config& cfg = s.config();
    if (has_geometry(cfg)) {
        s.project_line(project_name(cfg));
    } else {
        std::string note = std::string("NO PROJECT ON DRIVE ") + cfg.drive + ":";
        s.line_at(centred_column(note), note);
    }
    if (blank == BlankAfter::yes) s.newline();
}

void show_choices(Screen& s, const std::vector<Choice>& choices) {
    for (const Choice& c : choices) {
        std::string text = c.label + " ";
        // An 8-letter label plus its space leaves 58 - 17 - 9 = 32 dots, in columns 26 to 57. A
        // label too long gets none, and its bracket moves right.
        int dots = kLeaderEnd - kChoiceColumn - static_cast<int>(text.size());
        text.append(static_cast<std::size_t>(dots > 0 ? dots : 0), '.');
        text += " [" + std::to_string(c.number) + "]";
        s.line_at(kChoiceColumn, text);
    }
    s.newline();
}

int ask_selection(Screen& s, int highest) {
    for (;;) {
        // Clear what an earlier answer left after the prompt, then ask on the same line.
        s.at(kPromptColumn, kSelectionPrompt);
        s.blanks(4);
        s.newline();
        s.cursor_up(1);
        s.at(kPromptColumn, kSelectionPrompt);
        FieldInput in = s.field(2);
        int choice = in.whole();
        // An empty answer is refused on its own account, since 0 is a valid choice.
        if (in.empty() || choice < 0 || choice > highest) {
            s.cursor_up(1);
            s.bell();
            continue;
        }
        s.cursor_up(1);
        s.at(kPromptColumn, std::string(kSelectionPrompt) + " " + std::to_string(choice));
        s.blanks(2);
        s.newline();
        return choice;
    }
}

namespace {
// The text centred and padded to clear what the line held.
void centred_line(Screen& s, const std::string& text) {
    int col = centred_column(text);
    std::string line(static_cast<std::size_t>(col - 1), ' ');
    line += text;
    // Pads or cuts to 79 columns, so a shorter message leaves nothing of a longer one there.
    line.resize(79, ' ');
    s.text(line);
    s.newline();
}
}  // namespace

void show_message(Screen& s, const std::string& message) {
    centred_line(s, "*** " + message + " ***");
    s.bell();
}

void refuse(Screen& s, const std::string& message) {
    show_message(s, message);
    // Two rows up: one for the newline after the message, one from the message row to the prompt.
    s.cursor_up(2);
}

void show_status(Screen& s, const std::string& status) {
    if (status.empty()) return;
    s.newline();
    centred_line(s, status);
    s.cursor_up(2);
}

void wait_for_key(Screen& s) {
    s.newline();
    s.at(1, "Press any key to return to the menu ");
    s.read_key();
}

std::string not_built(const std::string& program) {
    return "PROGRAM " + program + " IS NOT BUILT YET";
}

std::string no_geometry(const Config& cfg) {
    return std::string("THERE IS NO GEOMETRY ON DRIVE ") + cfg.drive + ": ENTER ONE FIRST";
}

}  // namespace kaldex::menu
