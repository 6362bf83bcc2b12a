/*
 * Feeds prepared keys to a virtual terminal, lets the screen's field editor or Y/N prompt consume
 * them, then compares both the value returned and the cells left on the terminal. Bell, erase and
 * unread-key counts show how refused keys were handled. Rows and columns count from 1.
 */
#include "common/screen.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "testkit/virtual_terminal.h"

namespace kaldex {
namespace {

using test::ProjectFolder;
using test::VirtualTerminal;

// The members depend on their order: the configuration comes from the folder and the terminal from
// the configuration. The terminal outlives the local Screen in field_after, so a test can still
// inspect it after the field returns.
struct ScreenFixture : ::testing::Test {
    ProjectFolder folder;
    Config cfg = folder.config();
    VirtualTerminal term{cfg};

    // A field of width 12 typed from KEYS just after TEXT on the first line.
    FieldInput field_after(const std::string& text, const std::string& keys) {
        term.type(keys);
        Screen s(term, cfg);
        s.text(text);
        return s.field(12);
    }
};

using FieldEditor = ScreenFixture;

// An unsigned number is shown after a blank in the sign's place, which is not counted: 12 counts 2
// but fills three cells. In the width 3 case the sign, point and E are dropped. Literals are split
// after \x08 because a hex escape would otherwise swallow the digit that follows.
TEST_F(FieldEditor, NumericFieldsTable) {
    struct Case {
        int width;
        const char* keys;
        int count;
        double value;
        const char* shown;  // what stands from the field's column afterwards
    } cases[] = {
        {3, "-+.E12\r", 2, 12, " 12"},
        {12, "-1.5E3\r", 6, -1500, "-1.5E3"},
        {12, "+2.5\r", 4, 2.5, "+2.5"},
        {3, "1234\r", 3, 123, " 123"},
        {3, "\r", 0, 0, "   "},
        {12,
         "7\x08"
         "5\r",
         1, 5, " 5"},
        {12,
         "12\x08"
         "3\r",
         2, 13, " 13"},
        {8, "x1y\r", 1, 1, " 1"},
    };
    for (const Case& c : cases) {
        VirtualTerminal t(cfg, c.keys);
        Screen s(t, cfg);
        s.at(20, "");
        FieldInput in = s.field(c.width);
        EXPECT_EQ(in.count, c.count) << c.keys;
        EXPECT_DOUBLE_EQ(in.value, c.value) << c.keys;
        EXPECT_EQ(t.at(1, 20, static_cast<int>(std::string(c.shown).size())), c.shown) << c.keys;
        EXPECT_EQ(t.cursor_row(), 2) << "Enter ends the line";
    }
}

// Whole-number fields: the integer part, rounding down; an entry far beyond any count stays a
// number out of range instead of overflowing the conversion.
TEST(WholePart, TakesTheIntegerPartRoundingDown) {
    const struct {
        double typed;
        int whole;
    } cases[] = {{2.7, 2}, {3, 3}, {-0.5, -1}, {-2, -2}, {1e30, 1000000000}, {-1e30, -1000000000}};
    for (const auto& c : cases) {
        EXPECT_EQ(whole_part(c.typed), c.whole) << c.typed;
        // The same table runs through a hand-made entry, so the member and the free function must
        // agree, limits of plus and minus 1000000000 included.
        FieldInput in;
        in.count = 1;
        in.value = c.typed;
        EXPECT_EQ(in.whole(), c.whole) << c.typed;
    }
}

TEST_F(FieldEditor, AValueNoStoredNumberCanHoldIsRefused) {
    FieldInput in = field_after("X", "9E99\r25\r");
    EXPECT_DOUBLE_EQ(in.value, 25);
    EXPECT_EQ(term.bells(), 1);
    // The refused 9E99 reached column 6; blanks in columns 5 to 7 show that it was wiped before 25
    // was typed in the same place.
    EXPECT_EQ(term.at(1, 1, 7), "X 25   ");
}

TEST_F(FieldEditor, BackSpaceOverTheOnlyDigitRemovesTheSignBlankToo) {
    FieldInput in = field_after("ABC", "7\x08\r");
    EXPECT_EQ(in.count, 0);
    EXPECT_EQ(term.at(1, 1, 6), "ABC   ");
}

TEST_F(FieldEditor, EnterBlanksTheRestOfTheOldValue) {
    term.type("5\r");
    Screen s(term, cfg);
    s.text("X 123456");
    // Moving up zero lines returns to column 1 of the same line, so the field starts over the old
    // value: 5 replaces the 1 and Enter blanks 23456.
    s.cursor_up(0);
    s.text("X");
    s.field(12);
    EXPECT_EQ(term.at(1, 1, 9), "X 5      ");
}

TEST_F(FieldEditor, TextKindCountsBlanksAndStopsAtTheLastUsableColumn) {
    term.type("A B\r");
    Screen s(term, cfg);
    FieldInput in = s.field(60, FieldKind::text);
    EXPECT_EQ(in.text, "A B");
    EXPECT_EQ(in.count, 3);

    VirtualTerminal t2(cfg, "abcdef\r");
    Screen s2(t2, cfg, EditorStyle{.last_column = 79});
    // A width of 12 from column 76 would run to column 87, so here the last column ends the field,
    // not the width; d, e and f are dropped.
    s2.at(76, "");
    FieldInput edge = s2.field(12, FieldKind::text);
    EXPECT_EQ(edge.text, "abc");  // columns 76 to 78; column 79 is the last usable one
}

TEST_F(FieldEditor, LoadProgramsLetALeadingMinusStandOutsideTheWidth) {
    VirtualTerminal t(cfg, "-1234\r");
    Screen s(t, cfg, EditorStyle{.last_column = 79, .minus_extends = true});
    // Five characters fit a width of 4 because the minus is not counted; without one, the fifth
    // digit below is dropped.
    EXPECT_DOUBLE_EQ(s.field(4).value, -1234);
    VirtualTerminal u(cfg, "12345\r");
    Screen s2(u, cfg, EditorStyle{.last_column = 79, .minus_extends = true});
    EXPECT_DOUBLE_EQ(s2.field(4).value, 1234);
}

TEST_F(FieldEditor, AbandonKeyShowsTheEndScreenAndGivesUp) {
    term.type("12\x03");
    Screen s(term, cfg, EditorStyle{.last_column = 80, .abandon_key = true});
    // The 12 already typed is lost: the exception leaves the field without returning a value.
    EXPECT_THROW(s.field(12), Abandoned);
    EXPECT_EQ(term.at(6, 29, 22), "*** END OF SESSION ***");
    EXPECT_EQ(term.at(8, 29, 22), "*** ACCESSING MENU ***");

    VirtualTerminal plain(cfg,
                          "\x03"
                          "4\r");
    Screen s2(plain, cfg);
    EXPECT_DOUBLE_EQ(s2.field(3).value, 4);  // ignored where there is no abandon key
}

TEST_F(FieldEditor, SpecialKeysAreIgnored) {
    term.type(std::string(1, '1'));
    Screen s(term, cfg);
    // Overriding read_key puts one special key ahead of the typed ones: the first call returns
    // kKeySpecial, later calls take 9 and Enter from the terminal.
    struct Special : VirtualTerminal {
        using VirtualTerminal::VirtualTerminal;
        int n = 0;
        int read_key() override { return n++ == 0 ? kKeySpecial : VirtualTerminal::read_key(); }
    } sp(cfg, "9\r");
    Screen s3(sp, cfg);
    EXPECT_DOUBLE_EQ(s3.field(3).value, 9);
}

TEST_F(ScreenFixture, YesNoTakesCapitalsOnly) {
    term.type("yxnN");
    Screen s(term, cfg);
    EXPECT_EQ(s.all_right(29), 'N');
    EXPECT_EQ(term.at(1, 29, 19), "All Right (Y/N) : N");
    // No key is left, so y, x and n were read and passed over, not kept for a later prompt.
    EXPECT_EQ(term.keys_left(), 0u);
}

TEST_F(ScreenFixture, ColumnsAndProjectLine) {
    Screen s(term, cfg);
    s.at(10, "AB");
    // AB fills columns 10 and 11, which leaves the cursor at 12.
    EXPECT_EQ(s.column(), 12);
    s.at(5, "C");  // already past column 5: a new line first
    EXPECT_EQ(term.at(2, 5, 1), "C");
    s.newline();
    s.project_line("PORTAL");
    EXPECT_EQ(term.at(3, 10, 1), "|");
    EXPECT_EQ(term.at(3, 38, 6), "PORTAL");  // 27 blanks after the bar
    EXPECT_EQ(term.at(3, 71, 1), "|");
    s.erase();
    EXPECT_EQ(term.erases(), 1);
    // Erasing also resets the tracked column, which later column moves rely on.
    EXPECT_EQ(s.column(), 1);
    s.bell();
    EXPECT_EQ(term.bells(), 1);
}

}  // namespace
}  // namespace kaldex
