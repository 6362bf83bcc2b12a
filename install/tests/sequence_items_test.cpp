// Item parsing and the readable form of the sequence editor.
#include <gtest/gtest.h>

#include "install/control_names.h"

namespace kaldex::install {
namespace {

// Checks both directions on samples, then runs through all 256 byte values, so that a name shared
// by two codes would fail for at least one of them.
TEST(ControlNames, EveryNameStandsForItsCodeAndBack) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {{0, "NUL"},  {7, "BEL"}, {8, "BS"},  {13, "CR"},  {26, "SUB"},
                          {27, "ESC"}, {31, "US"}, {32, "SP"}, {127, "DEL"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(control_name(static_cast<unsigned char>(c.code)), c.name) << c.code;
        EXPECT_EQ(control_code(c.name), c.code) << c.name;
    }
    // All 34 names are distinct and map back to their own code.
    int named = 0;
    for (int code = 0; code < 256; ++code) {
        const char* name = control_name(static_cast<unsigned char>(code));
        // A null pointer means that the byte has no name and is shown as itself.
        if (!name) continue;
        ++named;
        EXPECT_EQ(control_code(name), code) << name;
    }
    // Codes 0 to 31 give 32 names; SP (32) and DEL (127) make 34.
    EXPECT_EQ(named, 34);
    // The nearest codes without a name: 33 follows SP, and 128 follows DEL.
    EXPECT_EQ(control_name('!'), nullptr);
    EXPECT_EQ(control_name(128), nullptr);
}

TEST(ReadableForm, NamesControlsAndShowsOtherBytesAsThemselves) {
    EXPECT_EQ(readable_form("\033Y"), "ESC Y ");
    EXPECT_EQ(readable_form("\033[A"), "ESC [ A ");
    // The length is given because the leading zero byte would otherwise end the string at once.
    EXPECT_EQ(readable_form(std::string("\0 \x7f!", 4)), "NUL SP DEL ! ");
    EXPECT_EQ(readable_form(""), "");
}

// Names match only in full and in capitals, so a trailing blank is enough to make a line ignored,
// while a line of one blank is the blank itself.
TEST(SequenceItems, TypedLinesGiveTheirItems) {
    struct Case {
        const char* line;
        ItemKind kind;
        char code;
    };
    const Case cases[] = {
        {"ESC", ItemKind::character, 27},
        {"Y", ItemKind::character, 'Y'},
        {"E", ItemKind::character, 'E'},  // a single letter is itself, never a name
        {" ", ItemKind::character, ' '},
        {"SP", ItemKind::character, ' '},
        {"DEL", ItemKind::character, 127},
        {"END", ItemKind::end, 0},
        {"NC", ItemKind::no_change, 0},
        {"esc", ItemKind::ignored, 0},  // names are capitals only
        {"End", ItemKind::ignored, 0},
        {"ESC ", ItemKind::ignored, 0},
        {"XYZ", ItemKind::ignored, 0},
        {"", ItemKind::ignored, 0},
    };
    for (const Case& c : cases) {
        SequenceItem item = parse_item(c.line);
        EXPECT_EQ(item.kind, c.kind) << '"' << c.line << '"';
        // The code has a meaning only for characters; for the other kinds it is left unchecked.
        if (c.kind == ItemKind::character) {
            EXPECT_EQ(item.code, c.code) << c.line;
        }
    }
}

}  // namespace
}  // namespace kaldex::install
