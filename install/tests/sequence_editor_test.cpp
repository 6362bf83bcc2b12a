// The entry editors driven by typed lines: the sequence items and the terminal name.
#include "install/sequence_editor.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/screen.h"
#include "install/installation_program.h"
#include "install/terminal_entry.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::install {
namespace {

// The tests pass one such configuration to both the virtual terminal and the Screen, so the
// terminal recognises the sequences that the Screen sends, and bells can be counted.
Config ansi() {
    Config c;
    c.erase = "\033c";
    c.line_up = "\033[A";
    c.bell = "\x07";
    c.back_space = "\x08";
    return c;
}

const ConfigRecord kEscC{0x1b, 'c', kSequenceTerminator, ' ', ' '};
// The empty sequence still has its terminator, in the first byte. That sets it apart from the zero
// bytes of a free slot, which cannot be read back.
const ConfigRecord kEmpty{kSequenceTerminator, ' ', ' ', ' ', ' '};

// Each case passes a present field and a script of typed lines to the editor and compares the
// field it returns, byte for byte. The script must also be used up exactly: a missing line would
// end in EndOfInput, a surplus one shows up in keys_left.
TEST(SequenceEditor, TypedItemsGiveTheStoredField) {
    struct Case {
        const char* what;
        std::string keys;
        ConfigRecord present;
        ConfigRecord expected;
        int bells;
    };
    // The filler is zeros where a newly built field has blanks, so a field that was decoded and
    // stored again would differ from this one.
    const ConfigRecord zero_filled{0x1b, 'H', kSequenceTerminator, 0, 0};
    const Case cases[] = {
        {"name, letter, END",
         "ESC\rY\rEND\rY\r",
         kEscC,
         {0x1b, 'Y', kSequenceTerminator, ' ', ' '},
         0},
        {"lower-case name asked again", "esc\rNC\rY\r", kEscC, kEscC, 0},
        {"NC keeps the field byte for byte", "NC\rY\r", zero_filled, zero_filled, 0},
        {"four characters fit",
         "A\rB\rC\rD\rEND\rY\r",
         kEscC,
         {'A', 'B', 'C', 'D', kSequenceTerminator},
         0},
        {"a fifth is refused and the editor starts again", "A\rB\rC\rD\rE\rNC\rY\r", kEscC, kEscC,
         1},
        {"not confirmed: edited again",
         "A\rEND\rN\rB\rEND\rY\r",
         kEscC,
         {'B', kSequenceTerminator, ' ', ' ', ' '},
         0},
        {"END at once: the empty sequence", "END\rY\r", kEscC, kEmpty, 0},
        {"empty and unknown items are skipped",
         "\rXYZ\rDEL\rEND\rY\r",
         kEscC,
         {127, kSequenceTerminator, ' ', ' ', ' '},
         0},
        {"back-space mends a typed item",
         "ESX\b\bSC\rEND\rY\r",
         kEscC,
         {0x1b, kSequenceTerminator, ' ', ' ', ' '},
         0},
        {"NC on a free slot stores the empty sequence", "NC\rY\r", ConfigRecord{0, 0, 0, 0, 0},
         kEmpty, 0},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so the bell count starts from zero.
        Config cfg = ansi();
        test::VirtualTerminal term(cfg, c.keys);
        Screen s(term, cfg, kInstallStyle);
        EXPECT_EQ(edit_sequence(s, " *** ERASE-SCREEN SEQUENCE ***", "VT52", c.present), c.expected)
            << c.what;
        EXPECT_EQ(term.keys_left(), 0u) << c.what;
        EXPECT_EQ(term.bells(), c.bells) << c.what;
    }
}

// The keys stop before the answer to the confirmation. The resulting EndOfInput leaves the
// question on the screen, where the whole dialogue can be compared.
TEST(SequenceEditor, ShowsItemNumbersAndReadableValues) {
    Config cfg = ansi();
    test::VirtualTerminal term(cfg, "esc\rESC\rY\rEND\r");
    Screen s(term, cfg, kInstallStyle);
    EXPECT_THROW(edit_sequence(s, " *** BELL-SEQUENCE ***", "VT52", kEscC), EndOfInput);
    // The unknown item is asked again under the same number.
    std::string screen = term.screen();
    // Only accepted items advance the number: esc and ESC both stand at 1, then Y takes 2 and END
    // takes 3.
    EXPECT_NE(
        screen.find("PRESENT VALUE: ESC c\n\n 1 . esc\n 1 . ESC\n 2 . Y\n 3 . END\n"
                    " *** BELL-SEQUENCE ***\n\nTERMINAL: VT52\n\n"
                    "PREVIOUS VALUE:   ESC c\n PRESENT VALUE:   ESC Y\n\nALL RIGHT: (Y) or (N)"),
        std::string::npos)
        << screen;
}

// The name is edited in place in the entry, so the result is read back from it rather than from a
// return value.
TEST(NameEditor, TypedNamesAndConfirmation) {
    struct Case {
        const char* what;
        std::string keys;
        bool free_slot;
        std::string expected;
    };
    const Case cases[] = {
        {"new name", "MY TERMINAL\rY\r", false, "MY TERMINAL"},
        {"NC keeps the name", "NC\rY\r", false, "VT52"},
        {"not confirmed: asked again", "FIRST\rN\rSECOND\rY\r", false, "SECOND"},
        {"only a capital Y confirms", "FIRST\ry\rSECOND\rY\r", false, "SECOND"},
        {"long names are cut", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\rY\r", false, "ABCDEFGHIJKLMNOPQRST"},
        {"NC on a free slot leaves a blank name", "NC\rY\r", true, ""},
    };
    for (const Case& c : cases) {
        Config cfg = ansi();
        test::VirtualTerminal term(cfg, c.keys);
        Screen s(term, cfg, kInstallStyle);
        TerminalEntry entry{};
        // Without a name the entry stays all zero bytes, which is what marks a free slot.
        if (!c.free_slot) set_entry_name(entry, "VT52");
        edit_name(s, entry);
        std::string expected = c.expected;
        // entry_name gives the whole field, so the expected name needs its trailing blanks: VT52
        // is followed by 16 of them.
        expected.resize(kNameLength, ' ');
        EXPECT_EQ(entry_name(entry), expected) << c.what;
        // Holds for the free slot too: NC there turns the zero bytes of the name into blanks, and
        // the entry counts as in use from then on.
        EXPECT_FALSE(is_free(entry)) << c.what;
        EXPECT_EQ(term.keys_left(), 0u) << c.what;
    }
}

}  // namespace
}  // namespace kaldex::install
