/*
 * The terminal list runs as a loop: each pass counts the entries in use, redraws the list and
 * reads one whole number, which picks an entry, starts an edit or ends the loop. An edit works on
 * a copy of the entry and writes it back once its name and all its sequences have been gone
 * through. Choosing keeps only the entry number and switches the screen over. The records are
 * filled after the loop from a fresh read of that entry, so edits made after the choice are
 * included.
 */
#include "install/terminal_screens.h"

#include <cstdio>
#include <string>

#include "common/line_input.h"
#include "common/screen.h"
#include "install/installation_program.h"
#include "install/sequence_editor.h"
#include "install/terminal_entry.h"

namespace kaldex::install {

namespace {

constexpr int kModify = 19;
constexpr int kAdd = 20;

const char* title_of(SequenceField f) {
    switch (f) {
        case SequenceField::erase:
            return " *** ERASE-SCREEN SEQUENCE ***";
        case SequenceField::line_up:
            return " *** LINE-UP SEQUENCE ***";
        case SequenceField::bell:
            return " *** BELL-SEQUENCE ***";
        case SequenceField::back_space:
            return " *** BACK-SPACE SEQUENCE ***";
    }
    return "";
}

// "##. " and the name left-aligned in a field of `width` characters. Entries above the ones
// in use are shown without a name: they are free.
std::string list_item(const ConfigFile& file, int k, int in_use, int width) {
    char number[8];
    std::snprintf(number, sizeof number, "%2d. ", k);
    std::string name = k <= in_use ? shown_name(file.terminal(k)) : std::string();
    // Pads or cuts to the width: with 26, an item is 4 + 26 = 30 characters and ends short of
    // column 37.
    name.resize(static_cast<std::size_t>(width), ' ');
    return number + name;
}

void show_list(Screen& s, const ConfigFile& file, int in_use) {
    s.newline(30);
    s.line("*** ASSIGNMENT OF SCREEN CONTROL SEQUENCES ***");
    s.newline();
    for (int i = 1; i < kTerminalEntries; i += 2) {
        s.text(list_item(file, i, in_use, 26));
        s.line_at(37, list_item(file, i + 1, in_use, 20));
    }
    s.line("19. MODIFY TERMINAL                 20. ADD TERMINAL");
    s.newline();
}

void edit_entry(Installation& st, int k) {
    Screen& s = st.screen();
    // A copy: if input ends midway with an exception, the stored entry is still the old one. The
    // name is edited first because the sequence screens show it.
    TerminalEntry entry = st.file().terminal(k);
    edit_name(s, entry);
    for (SequenceField f : kEditOrder) {
        set_entry_field(entry, f,
                        edit_sequence(s, title_of(f), shown_name(entry), entry_field(entry, f)));
    }
    st.file().write_terminal(k, entry);
}

void modify_entry(Installation& st, int in_use) {
    Screen& s = st.screen();
    for (;;) {
        s.text("TERMINAL # YOU WISH TO MODIFY : ");
        std::optional<int> k = whole_number(read_line(s));
        // An empty optional does not equal 0, so an unreadable line rings the bell instead of
        // leaving.
        if (k == 0) return;
        if (k && *k >= 1 && *k <= in_use) {
            edit_entry(st, *k);
            return;
        }
        s.bell();
    }
}

}  // namespace

void define_screen_sequences(Installation& st) {
    st.screen().newline(24);
    for (;;) {
        Screen& s = st.screen();
        // Counted anew in each pass, since an added entry extends the range of valid choices.
        int in_use = entries_in_use(st.file());
        show_list(s, st.file(), in_use);
        s.text("YOUR SELECTION IS (0 = END): ");
        std::optional<int> choice = whole_number(read_line(s));
        if (choice == 0) break;
        if (choice == kModify) {
            modify_entry(st, in_use);
        } else if (choice == kAdd && in_use < kTerminalEntries) {
            // The entries in use end at the first free one, so in_use + 1 is that slot.
            edit_entry(st, in_use + 1);
        } else if (choice && *choice >= 1 && *choice <= in_use &&
                   sequences_usable(st.file().terminal(*choice))) {
            st.selected_terminal = *choice;
            st.use_terminal(st.file().terminal(*choice));
        } else {
            // Out of range, a free entry, 20 on a full table, or an entry whose sequences
            // could not be read back: nothing is chosen.
            s.bell();
        }
    }
    if (st.selected_terminal > 0) {
        TerminalEntry entry = st.file().terminal(st.selected_terminal);
        // Tested again because the entry may have been rewritten since it was chosen.
        if (sequences_usable(entry)) {
            copy_to_records(st.file(), entry);
            st.use_terminal(entry);
        }
    }
}

}  // namespace kaldex::install
