// Terminal-table entries: their fields, names and the copy into records 2 to 5.
#include "install/terminal_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/config.h"
#include "common/line_input.h"
#include "install/tests/entry_fixture.h"

namespace kaldex::install {
namespace {

// The four sequences are single, different letters, so a field stored at the wrong place shows at
// once. Indexes count from 0: byte 6 of the entry is e[5].
TEST(TerminalEntryLayout, FieldsSitAtTheirBytes) {
    TerminalEntry e = make_entry("VT52", "E", "U", "G", "B");
    // Bytes 1-5 erase, 6-10 line-up, 11-15 back-space, 16-20 bell, 21-40 the name.
    EXPECT_EQ(e[0], 'E');
    EXPECT_EQ(e[5], 'U');
    EXPECT_EQ(e[10], 'B');
    EXPECT_EQ(e[15], 'G');
    // A one-character sequence takes two bytes with its terminator, and blanks fill the other
    // three.
    EXPECT_EQ(e[16], kSequenceTerminator);
    EXPECT_EQ(e[17], ' ');
    EXPECT_EQ(entry_name(e), "VT52                ");
    set_entry_name(e, "A NAME OF MORE THAN TWENTY CHARACTERS");
    // The cut comes after exactly 20 characters, the last of which is the blank after THAN.
    EXPECT_EQ(entry_name(e), "A NAME OF MORE THAN ");
}

TEST(TerminalEntryLayout, FreeEntriesAndShownNames) {
    TerminalEntry free_slot{};
    EXPECT_TRUE(is_free(free_slot));
    // The zero bytes of a free slot are shown as blanks, so they do not reach the screen.
    EXPECT_EQ(shown_name(free_slot), std::string(20, ' '));
    TerminalEntry blank_name = free_slot;
    set_entry_name(blank_name, "");
    EXPECT_FALSE(is_free(blank_name));  // a name of blanks is in use
}

TEST(SequenceFields, StoredAndShownValues) {
    EXPECT_EQ(stored_sequence(sequence_record("\033[A")), "\033[A");
    // An empty sequence is a valid value, unlike the missing one below, where no terminator is
    // found.
    EXPECT_EQ(stored_sequence(sequence_record("")), "");
    ConfigRecord zeros{0, 0, 0, 0, 0};
    EXPECT_FALSE(stored_sequence(zeros));
    // Without a terminator there is no end to stop at, so all five bytes are shown.
    EXPECT_EQ(shown_sequence(zeros), std::string(5, '\0'));
    EXPECT_FALSE(sequences_usable(TerminalEntry{}));
    EXPECT_TRUE(sequences_usable(make_entry("X", "a", "b", "c", "d")));
}

// An empty optional means no change and a string means a new value, even when that string is
// empty. Keeping the old bytes is possible only if they hold a terminator.
TEST(SequenceFields, EditedFieldKeepsOrReplacesThePresentValue) {
    // An old field with zero filler is kept byte for byte on "no change".
    ConfigRecord present{0x1b, 'H', kSequenceTerminator, 0, 0};
    EXPECT_EQ(edited_field(present, std::nullopt), present);
    EXPECT_EQ(edited_field(present, std::string("\033Y")),
              (ConfigRecord{0x1b, 'Y', kSequenceTerminator, ' ', ' '}));
    EXPECT_EQ(edited_field(present, std::string("")),
              (ConfigRecord{kSequenceTerminator, ' ', ' ', ' ', ' '}));
    // A free slot has no terminator: keeping it would store an unreadable sequence.
    EXPECT_EQ(edited_field(ConfigRecord{0, 0, 0, 0, 0}, std::nullopt),
              (ConfigRecord{kSequenceTerminator, ' ', ' ', ' ', ' '}));
}

// Gives each test its own folder with a freshly delivered KALDEX.INF, so that writes can be
// checked in the real file and leave nothing behind.
class ConfigCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name in the path keeps the tests of this fixture in separate folders.
        root_ =
            std::filesystem::temp_directory_path() /
            ("kaldexis-entry-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a test loads it. Binary mode keeps line-end translation from changing bytes.
        std::ofstream(root_ / "KALDEX.INF", std::ios::binary) << delivered_config();
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::string bytes() const {
        std::ifstream in(root_ / "KALDEX.INF", std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path root_;
};

// Compares the file before and after the copy: four records must change and all other bytes must
// stay. The lengths of the sequences differ, so the filler is checked as well.
TEST_F(ConfigCopy, EntryGoesIntoRecordsTwoToFiveInRecordOrder) {
    ConfigFile file = ConfigFile::load(root_);
    std::string before = bytes();
    // The erase sequence has four characters, the longest that fits: the terminator takes the
    // fifth byte.
    TerminalEntry e = make_entry("VT52", "\033H\033J", "\033A", "\x07", "\033D");
    copy_to_records(file, e);
    std::string after = bytes();
    ASSERT_EQ(after.size(), before.size());
    // Record 2 erase, 3 line-up, 4 bell (entry bytes 16-20), 5 back-space (entry bytes 11-15).
    EXPECT_EQ(after.substr(5, 5), std::string("\033H\033J\x80", 5));
    // Record n starts at offset 5 * (n - 1), so record 3 is at 10 and record 5 at 20.
    EXPECT_EQ(after.substr(10, 5), std::string("\033A\x80  ", 5));
    EXPECT_EQ(after.substr(15, 5), std::string("\x07\x80   ", 5));
    EXPECT_EQ(after.substr(20, 5), std::string("\033D\x80  ", 5));
    EXPECT_EQ(after.substr(0, 5), before.substr(0, 5));
    // Record 5 ends at offset 24; everything from 25 on, the terminal table included, must be
    // untouched.
    EXPECT_EQ(after.substr(25), before.substr(25));

    Config cfg;
    // The same entry read into a Config gives the bare sequences, without terminator or filler.
    take_sequences(cfg, e);
    EXPECT_EQ(cfg.erase, "\033H\033J");
    EXPECT_EQ(cfg.line_up, "\033A");
    EXPECT_EQ(cfg.bell, "\x07");
    EXPECT_EQ(cfg.back_space, "\033D");
}

TEST_F(ConfigCopy, EntriesInUseEndAtTheFirstFreeOne) {
    ConfigFile file = ConfigFile::load(root_);
    int delivered = entries_in_use(file);
    EXPECT_GT(delivered, 0);
    // The delivered table must leave a free entry, or there would be no gap to test.
    EXPECT_LT(delivered, kTerminalEntries);
    // An entry in use behind a free one does not count.
    file.write_terminal(delivered + 2, make_entry("LATER", "a", "b", "c", "d"));
    EXPECT_EQ(entries_in_use(file), delivered);
    // Fills the gap and overwrites the entry behind it. With no free entry left, the count must
    // stop at the table size.
    for (int k = delivered + 1; k <= kTerminalEntries; ++k) {
        file.write_terminal(k, make_entry("T" + std::to_string(k), "a", "b", "c", "d"));
    }
    EXPECT_EQ(entries_in_use(file), kTerminalEntries);
}

// Blanks around the number and a leading sign are accepted. Anything else on the line, or a value
// too large for int such as 9999999999, gives no number, which callers can tell apart from a typed
// 0.
TEST(WholeNumber, TypedLines) {
    struct Case {
        const char* line;
        std::optional<int> value;
    };
    const Case cases[] = {{"0", 0},
                          {"19", 19},
                          {"  7 ", 7},
                          {"-3", -3},
                          {"+4", 4},
                          {"", std::nullopt},
                          {"  ", std::nullopt},
                          {"1.5", std::nullopt},
                          {"X", std::nullopt},
                          {"1 2", std::nullopt},
                          {"-", std::nullopt},
                          {"9999999999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(whole_number(c.line), c.value) << '"' << c.line << '"';
}

}  // namespace
}  // namespace kaldex::install
