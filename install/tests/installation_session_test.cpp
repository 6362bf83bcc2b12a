// Whole installation sessions on the virtual terminal, with KALDEX.INF compared byte for byte
// before and after.
#include <gtest/gtest.h>

#include <memory>

#include "common/errors.h"
#include "install/config_repair.h"
#include "install/installation_program.h"
#include "install/terminal_entry.h"
#include "install/tests/entry_fixture.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::install {
namespace {

constexpr std::size_t kTableStart = 480;
constexpr std::size_t kEntryLength = 40;

std::size_t entry_offset(int k) {
    return kTableStart + kEntryLength * static_cast<std::size_t>(k - 1);
}
std::size_t record_offset(int n) {
    return 5 * static_cast<std::size_t>(n - 1);
}
std::string bytes(const ConfigRecord& r) {
    return std::string(r.begin(), r.end());
}
std::string bytes(const TerminalEntry& e) {
    return std::string(e.begin(), e.end());
}

class Session : public ::testing::Test {
  protected:
    // Entries in use in the delivered table.
    int delivered_entries() { return entries_in_use(ConfigFile::load(folder_.root())); }
    void put_entry(int k, const TerminalEntry& e) {
        ConfigFile::load(folder_.root()).write_terminal(k, e);
    }
    std::string file() const { return folder_.read("KALDEX.INF"); }

    // Runs the installation on the keys; returns the program it hands over to.
    std::string play(const std::string& keys) {
        before_ = file();
        term_ = std::make_unique<test::VirtualTerminal>(folder_.config(), keys);
        std::string next = test::run(installation_program, folder_, *term_).next;
        EXPECT_EQ(term_->keys_left(), 0u);
        return next;
    }
    // Runs keys that stop before the installation is ended.
    void play_until_keys_run_out(const std::string& keys) {
        before_ = file();
        term_ = std::make_unique<test::VirtualTerminal>(folder_.config(), keys);
        EXPECT_THROW(test::run(installation_program, folder_, *term_), EndOfInput);
    }
    // The file as it was before the session with the given bytes replaced.
    std::string before_with(std::size_t offset, const std::string& replacement) const {
        std::string expected = before_;
        expected.replace(offset, replacement.size(), replacement);
        return expected;
    }

    test::ProjectFolder folder_;
    std::string before_;
    std::unique_ptr<test::VirtualTerminal> term_;
};

TEST_F(Session, MainMenuTakesOnlyZeroToThree) {
    // Record 1 bytes outside the drive letter, and record 6 beyond its value, stay as found.
    folder_.set_record(record::kDrive, ConfigRecord{7, 'B', ' ', 9, 9});
    folder_.set_record(record::kUnits, ConfigRecord{5, 1, 0, 6, 6});
    EXPECT_EQ(play("4\r\r9\r12\r0\r"), "");
    EXPECT_EQ(term_->bells(), 4);
    EXPECT_EQ(file(), before_);
    EXPECT_EQ(term_->at(19, 30, 28), "Which is your Selection : 0 ");
}

TEST_F(Session, ChosenTerminalGoesIntoRecordsTwoToFiveAndIsUsedAtOnce) {
    // Distinct markers show which field lands in which record; the back-space field comes
    // before the bell field in the entry.
    int k = delivered_entries() + 1;
    put_entry(k, make_entry("MARKED", "\033E1", "\033U1", "\033G1", "\033B1"));
    play("1\r" + std::to_string(k) + "\r21\r0\r0\r");
    std::string records = bytes(sequence_record("\033E1")) + bytes(sequence_record("\033U1")) +
                          bytes(sequence_record("\033G1")) + bytes(sequence_record("\033B1"));
    EXPECT_EQ(file(), before_with(record_offset(2), records));
    // The refused selection after the choice rings the chosen terminal's bell, and the menu
    // that follows is erased with its erase sequence.
    const std::string& out = term_->transcript();
    std::size_t list_prompt = out.rfind("YOUR SELECTION IS (0 = END): ");
    EXPECT_NE(out.find("\033G1", out.find("21")), std::string::npos);
    EXPECT_NE(out.find("\033E1", list_prompt), std::string::npos);
}

TEST_F(Session, ChoosingADeliveredTerminalCopiesItsStoredFields) {
    TerminalEntry vt52 = ConfigFile::load(folder_.root()).terminal(3);
    play("1\r3\r0\r0\r");
    std::string records;
    for (SequenceField f : kEditOrder) records += bytes(entry_field(vt52, f));
    EXPECT_EQ(file(), before_with(record_offset(2), records));
}

TEST_F(Session, RefusedListChoicesSelectNothing) {
    int n = delivered_entries();
    struct Case {
        const char* what;
        std::string choice;
    };
    const Case cases[] = {
        {"a free entry", std::to_string(n + 1)},
        {"above the list", "21"},
        {"negative", "-1"},
        {"not a number", "VT52"},
        {"empty line", ""},
    };
    for (const Case& c : cases) {
        play("1\r" + c.choice + "\r0\r0\r");
        EXPECT_EQ(file(), before_) << c.what;
        EXPECT_EQ(term_->bells(), 1) << c.what;
    }
    // An entry whose sequences lack their terminator could not be read back by any program.
    TerminalEntry broken = make_entry("BROKEN", "a", "b", "c", "d");
    set_entry_field(broken, SequenceField::erase, ConfigRecord{'x', 'x', 'x', 'x', 'x'});
    put_entry(n + 1, broken);
    play("1\r" + std::to_string(n + 1) + "\r0\r0\r");
    EXPECT_EQ(file(), before_);
    EXPECT_EQ(term_->bells(), 1);
}

TEST_F(Session, AddOnAFullTableAddsNothing) {
    for (int k = delivered_entries() + 1; k <= kTerminalEntries; ++k) {
        put_entry(k, make_entry("T" + std::to_string(k), "\033c", "\033[A", "\x07", "\x08"));
    }
    play_until_keys_run_out("1\r20\r");
    EXPECT_EQ(term_->bells(), 1);
    // Two columns: the first name in 26 characters, the second entry from column 37.
    EXPECT_EQ(term_->at(13, 1, 60), " 1. ANSI (xterm, tmux)" + std::string(14, ' ') +
                                        " 2. LINUX CONSOLE" + std::string(7, ' '));
    EXPECT_EQ(term_->at(21, 1, 60),
              "17. T17" + std::string(29, ' ') + "18. T18" + std::string(17, ' '));
    EXPECT_EQ(term_->row(22).substr(0, 52), "19. MODIFY TERMINAL                 20. ADD TERMINAL");
    EXPECT_EQ(term_->row(24).substr(0, 29), "YOUR SELECTION IS (0 = END): ");
    play("1\r20\r0\r0\r");
    EXPECT_EQ(file(), before_);
}

TEST_F(Session, AddedEntryIsWrittenIntoTheFirstFreeSlotAlone) {
    int k = delivered_entries() + 1;
    std::string keys = "1\r20\rMY TERMINAL\rY\r";
    keys += "ESC\r[\r2\rJ\rEND\rY\r";  // erase
    keys += "NC\rY\r";                 // line-up: the free slot has none, so it stays empty
    keys += "BEL\rEND\rY\r";           // bell
    keys += "BS\rEND\rY\r";            // back-space
    keys += "0\r0\r";
    play(keys);
    TerminalEntry expected = make_entry("MY TERMINAL", "\033[2J", "", "\x07", "\x08");
    EXPECT_EQ(file(), before_with(entry_offset(k), bytes(expected)));
    // The list shown after the entry is written carries its name.
    EXPECT_NE(term_->transcript().find(" 7. MY TERMINAL"), std::string::npos);
}

TEST_F(Session, ModifiedEntryChangesOnlyWhatWasEdited) {
    TerminalEntry lc = ConfigFile::load(folder_.root()).terminal(2);
    std::string keys = "1\r19\r";
    keys += "9\rX\r0\r";  // past the entries in use, not a number, then back to the list
    keys += "19\r2\rNC\rY\r";
    keys += "ESC\rY\rEND\rY\r";       // erase
    keys += "NC\rY\rNC\rY\rNC\rY\r";  // line-up, bell, back-space kept
    keys += "0\r0\r";
    play(keys);
    set_entry_field(lc, SequenceField::erase, sequence_record("\033Y"));
    EXPECT_EQ(file(), before_with(entry_offset(2), bytes(lc)));
    EXPECT_EQ(term_->bells(), 2);
}

TEST_F(Session, ModifiedChosenEntryIsCopiedAsEdited) {
    // Chosen first, then modified: the records get the entry as it is on leaving.
    play("1\r3\r19\r3\rNC\rY\rNC\rY\rNC\rY\rNC\rY\rBEL\rBEL\rEND\rY\r0\r0\r");
    TerminalEntry vt52 = ConfigFile::load(folder_.root()).terminal(3);
    EXPECT_EQ(bytes(entry_field(vt52, SequenceField::back_space)),
              bytes(sequence_record("\x07\x07")));
    EXPECT_EQ(file().substr(record_offset(5), 5), bytes(sequence_record("\x07\x07")));
}

TEST_F(Session, DrivesMustBeCapitalsAThroughFAndDiffer) {
    // Both on B: refused, the programs drive is asked again on its own line.
    play_until_keys_run_out("2\rB\r\r");
    EXPECT_EQ(term_->bells(), 1);
    EXPECT_EQ(term_->cursor_row(), 13);
    EXPECT_EQ(term_->at(13, 30, 22), "PROGRAMS --> DRIVE  :B");

    // Not confirmed: the programs drive is asked again on its own line, the typed letters
    // being the defaults.
    play_until_keys_run_out("2\rA\rC\rN");
    EXPECT_EQ(term_->cursor_row(), 13);
    EXPECT_EQ(term_->at(13, 30, 22), "PROGRAMS --> DRIVE  :A");

    play("2\rB\r\rA\rc\rG\rC\rN\rD\rY0\r");
    EXPECT_EQ(term_->bells(), 3);
    EXPECT_EQ(file(), before_with(record_offset(1) + 1, "D"));
}

TEST_F(Session, UnitSystemTakesOnlyOneOrTwo) {
    struct Case {
        const char* what;
        int start;
        std::string keys;
        int stored;
        int bells;
    };
    const Case cases[] = {
        {"metric to English", 1, "3\r3\r0\r2\r0\r", 2, 2},
        {"English to metric", 2, "3\r1\r0\r", 1, 0},
        {"Enter keeps it", 2, "3\r\r0\r", 2, 0},
        {"a stored value that is neither must be replaced", 0, "3\r\r1\r0\r", 1, 1},
    };
    for (const Case& c : cases) {
        folder_.set_record(record::kUnits, small_int_record(c.start));
        play(c.keys);
        EXPECT_EQ(file(), before_with(record_offset(6), bytes(small_int_record(c.stored))))
            << c.what;
        EXPECT_EQ(term_->bells(), c.bells) << c.what;
    }
}

TEST_F(Session, UnitChoiceIsTypedOverTheShownValue) {
    play_until_keys_run_out("3\r2");
    EXPECT_EQ(term_->at(23, 21, 40), "Which is your Selection  [1] - [2] : 2  ");
}

TEST_F(Session, LeavingWithoutSelectionZeroKeepsDriveUnitsAndScreenRecords) {
    play_until_keys_run_out("2\rC\r\rY3\r2\r1\r3\r");
    EXPECT_EQ(file(), before_);
}

// A damaged KALDEX.INF: the installation names the damaged records and saves the file with the
// delivered values for them when the user confirms; otherwise nothing is written.
TEST(ConfigurationRepair, DamagedRecordsAreNamedAndSavedOnlyWhenConfirmed) {
    const std::string good = test::default_config_bytes();
    std::string damaged = good;
    damaged[1] = 'Z';
    damaged.replace(5, 5, "\x1b[2J!");
    damaged.replace(record_offset(82), 5, bytes(small_int_record(0)));  // kept by the repair
    struct Case {
        const char* key;
        RepairOutcome outcome;
        bool saved;
    };
    const Case cases[] = {{"Y", RepairOutcome::repaired, true},
                          {"N", RepairOutcome::declined, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        test::ProjectFolder folder;
        const Config shown = folder.config();  // the delivered sequences the repair uses
        folder.write("KALDEX.INF", damaged);
        test::VirtualTerminal term(shown, c.key);
        EXPECT_EQ(repair_configuration(term, folder.root()), c.outcome);
        EXPECT_EQ(term.keys_left(), 0u);
        EXPECT_TRUE(term.shows("*** KALDEX.INF IS DAMAGED ***"));
        EXPECT_TRUE(term.shows("    Record 1: data drive letter is not one of A to F"));
        EXPECT_TRUE(term.shows("    Record 2: erase-screen sequence (record 2) has no terminator"));
        EXPECT_TRUE(term.shows("    Save the repaired KALDEX.INF (Y/N) : "));
        std::string expected = good;
        expected.replace(record_offset(82), 5, bytes(small_int_record(0)));
        EXPECT_EQ(folder.read("KALDEX.INF"), c.saved ? expected : damaged);
    }
    test::ProjectFolder sound;
    test::VirtualTerminal quiet(sound.config());
    EXPECT_EQ(repair_configuration(quiet, sound.root()), RepairOutcome::sound);
    EXPECT_EQ(quiet.transcript(), "");
}

}  // namespace
}  // namespace kaldex::install
