/*
 * Edits one terminal entry by typed lines. edit_sequence collects bytes through read_items, lets
 * edited_field build the stored form and shows old and new for confirmation. It returns the field
 * and leaves storing it to the caller, while edit_name changes the entry it is given. Both start
 * over until the answer is exactly "Y", and a rejected attempt leaves nothing behind.
 */
#include "install/sequence_editor.h"

#include <optional>

#include "common/line_input.h"
#include "common/numfmt.h"
#include "common/screen.h"
#include "install/control_names.h"
#include "install/terminal_entry.h"

namespace kaldex::install {

namespace {

constexpr std::size_t kLongestSequence = 4;

// When no_change or too_long is set, chars may hold leftovers of the attempt and must not be used.
struct TypedSequence {
    bool no_change = false;
    bool too_long = false;
    std::string chars;
};

// The lines ESC, [, A and END give the three bytes 27, '[' and 'A'. END typed first gives an empty
// sequence, which is a real new value; NC makes the caller disregard whatever was typed before it.
TypedSequence read_items(Screen& s) {
    TypedSequence typed;
    int item = 1;
    for (;;) {
        s.text(free_int(item) + ". ");
        SequenceItem got = parse_item(read_line(s));
        switch (got.kind) {
            case ItemKind::end:
                return typed;
            case ItemKind::no_change:
                typed.no_change = true;
                return typed;
            case ItemKind::ignored:
                break;
            case ItemKind::character:
                typed.chars += got.code;
                ++item;
                // The fifth character would push the terminator out of the 5-byte field.
                if (typed.chars.size() > kLongestSequence) {
                    typed.too_long = true;
                    return typed;
                }
                break;
        }
    }
}

void show_heading(Screen& s, const std::string& title, const std::string& terminal) {
    s.line(title);
    s.newline();
    s.line("TERMINAL: " + terminal);
    s.newline();
}

}  // namespace

ConfigRecord edit_sequence(Screen& s, const std::string& title, const std::string& terminal,
                           const ConfigRecord& present) {
    // The present field stays the same through all attempts, so its readable form is built once.
    const std::string present_form = readable_form(shown_sequence(present));
    for (;;) {
        s.newline(30);
        s.newline();
        show_heading(s, title, terminal);
        s.line("PRESS: <END> TO END SEQUENCE,");
        s.line("       <NC>  IF NO CHANGE");
        s.newline();
        s.line("PRESENT VALUE: " + present_form);
        s.newline();
        TypedSequence typed = read_items(s);
        if (typed.too_long) {
            s.bell();
            continue;
        }
        // nullopt and an empty string differ here: the first keeps a present field that has its
        // terminator, the second replaces it with an empty sequence.
        ConfigRecord result =
            edited_field(present, typed.no_change ? std::nullopt : std::optional(typed.chars));
        show_heading(s, title, terminal);
        s.line("PREVIOUS VALUE:   " + present_form);
        s.line(" PRESENT VALUE:   " + readable_form(shown_sequence(result)));
        s.newline();
        s.text("ALL RIGHT: (Y) or (N)");
        if (read_line(s) == "Y") return result;
    }
}

void edit_name(Screen& s, TerminalEntry& entry) {
    for (;;) {
        s.newline(30);
        s.line("*** TERMINAL BRAND AND MODEL ***");
        s.newline();
        s.line("PREVIOUS: " + shown_name(entry));
        s.newline();
        s.text("NEW: PRESS <NC> IF NO CHANGE. ");
        std::string name = read_line(s);
        s.text("CORRECT: (Y) or (N) ");
        // The entry is still untouched at this point, so a refused name needs no undoing.
        if (read_line(s) != "Y") continue;
        if (name != "NC") {
            set_entry_name(entry, name);
        } else if (is_free(entry)) {
            // A new entry keeping its free name would stay free, and be lost from the table.
            set_entry_name(entry, "");
        }
        return;
    }
}

}  // namespace kaldex::install
