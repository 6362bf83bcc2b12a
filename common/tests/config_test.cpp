/*
 * Tests how KALDEX.INF, a 1200-byte file whose numbered records take 5 bytes, is read, changed,
 * overridden for one run and repaired. Record n starts at byte (n - 1) * 5, and the tests use such
 * offsets to damage records or to compare the file before and after a save. A ProjectFolder starts
 * with a delivered file; p.config() gives the decoded settings and ConfigFile the records behind
 * them. Reloading from disk separates what was saved from what is held in memory only.
 */
#include "common/config.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/program.h"
#include "testkit/virtual_terminal.h"

namespace kaldex {
namespace {

using test::ProjectFolder;

TEST(Config, DeliveredFileStartsOnDriveBMetricWithAnsiSequences) {
    ProjectFolder p;
    Config c = p.config();
    EXPECT_EQ(c.drive, 'B');
    // Two literals, because in "\x1bc" the c would be read as one more hex digit.
    EXPECT_EQ(c.erase,
              "\x1b"
              "c");
    EXPECT_EQ(c.line_up, "\x1b[A");
    EXPECT_EQ(c.bell, "\x07");
    EXPECT_EQ(c.back_space, "\x08");
    EXPECT_TRUE(c.metric());
    EXPECT_STREQ(c.length_unit(), "mt");
    EXPECT_EQ(c.units_factor(), 10000.0f);
    EXPECT_EQ(c.inertia_divisor(), 120000.0f);
    EXPECT_EQ(p.read("KALDEX.INF").size(), 1200u);
    ConfigFile f = ConfigFile::load(p.root());
    TerminalEntry first = f.terminal(1);
    // A terminal entry holds its name from byte 20 on, blank-filled to 20 characters.
    EXPECT_EQ(std::string(first.begin() + 20, first.end()), "ANSI (xterm, tmux)  ");
    EXPECT_EQ(f.terminal(7), TerminalEntry{});  // the first free entry
}

TEST(Config, AnyUnitSystemOtherThanOneIsEnglish) {
    for (int units : {2, 0, 7}) {
        ProjectFolder p(units);
        Config c = p.config();
        EXPECT_STREQ(c.length_unit(), "ft");
        EXPECT_STREQ(c.section_unit(), "in");
        EXPECT_STREQ(c.force_unit(), "lb");
        EXPECT_EQ(c.units_factor(), 144.0f);
        // 1728 is 12 x 144, the same factor of twelve as between the metric 120000 and 10000.
        EXPECT_EQ(c.inertia_divisor(), 1728.0f);
    }
}

TEST(Config, FlagsAndOptions) {
    ProjectFolder p;
    p.set_record(82, small_int_record(2));
    p.set_record(83, small_int_record(0));
    // Record 8 carries two values: position 2 reads the first, here 2, and position 4 the second,
    // here 1.
    p.set_record(8, small_int_record(2, 1));
    ConfigFile f = ConfigFile::load(p.root());
    EXPECT_TRUE(f.case_flag(82));  // 2 counts as set for a case flag
    EXPECT_FALSE(f.case_flag(83));
    EXPECT_FALSE(f.option(8, 2));  // but not for an option
    EXPECT_TRUE(f.option(8, 4));
}

TEST(Config, WritingOneRecordTouchesNothingElse) {
    ProjectFolder p;
    std::string before = p.read("KALDEX.INF");
    ConfigFile f = ConfigFile::load(p.root());
    f.write_record(81, small_int_record(1));
    std::string after = p.read("KALDEX.INF");
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Record 81 starts at (81 - 1) * 5 = 400, so bytes 400 to 404 may differ.
        if (i >= 400 && i < 405) continue;
        ASSERT_EQ(before[i], after[i]) << "byte " << i;
    }
    EXPECT_EQ(after[401], 1);
    EXPECT_EQ(ConfigFile::load(p.root()).small_int(81), 1);
}

TEST(Config, RecordsThatBelongTogetherAreWrittenInOneStep) {
    ProjectFolder p;
    std::string before = p.read("KALDEX.INF");
    ConfigFile f = ConfigFile::load(p.root());
    f.write_records(
        {{82, small_int_record(0)}, {87, small_int_record(0)}, {95, small_int_record(7)}});
    std::string after = p.read("KALDEX.INF");
    EXPECT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Records 82, 87 and 95 start at 405, 430 and 470.
        bool changed = (i >= 405 && i < 410) || (i >= 430 && i < 435) || (i >= 470 && i < 475);
        if (!changed) {
            ASSERT_EQ(before[i], after[i]) << "byte " << i;
        }
    }
    ConfigFile back = ConfigFile::load(p.root());
    EXPECT_FALSE(back.case_flag(82));
    EXPECT_TRUE(back.case_flag(83));
    EXPECT_FALSE(back.case_flag(87));
    EXPECT_EQ(back.small_int(95), 7);
}

// KALDEX_CASES: the cases of one run replace the analysis flags in memory, never in the file,
// even when other records are saved during that run.
TEST(Config, CasesOfOneRunAreNeverWritten) {
    ProjectFolder p;
    const std::string before = p.read("KALDEX.INF");
    ConfigFile f = ConfigFile::load(p.root());
    const std::array<bool, kCases> chosen = cases_to_analyse("LIVE,EART");
    // Case c has its flag in record 81 + c: LIVE, case 2, sets 83 and EART, case 6, sets 87; the
    // other four are cleared for the run.
    for (int c = 1; c <= kCases; ++c)
        f.set_for_this_run(81 + c, small_int_record(chosen[static_cast<std::size_t>(c - 1)]));
    EXPECT_FALSE(f.case_flag(82));
    EXPECT_TRUE(f.case_flag(83));
    EXPECT_FALSE(f.case_flag(86));
    EXPECT_TRUE(f.case_flag(87));
    // Both saves happen while the run-only flags are held in memory, and those flags must not
    // reach the disk with them.
    f.write_records({{95, small_int_record(7)}});
    f.write_record(81, small_int_record(1));
    EXPECT_FALSE(f.case_flag(82));  // still this run's choice
    ConfigFile back = ConfigFile::load(p.root());
    // The file still has all six flags set, as delivered.
    for (int n = 82; n <= 87; ++n) EXPECT_TRUE(back.case_flag(n)) << n;
    f.write_record(82, small_int_record(1));  // saving a record ends its run-only value
    EXPECT_TRUE(f.case_flag(82));
    auto bytes = [](const ConfigRecord& r) { return std::string(r.begin(), r.end()); };
    // Only records 81 and 95 differ from the start: saving 1 in record 82 writes the bytes it
    // already had.
    std::string expected = before;
    expected.replace(400, 5, bytes(small_int_record(1)));  // record 81
    expected.replace(470, 5, bytes(small_int_record(7)));  // record 95
    EXPECT_EQ(p.read("KALDEX.INF"), expected);
}

TEST(Config, CasesOfOneRunAreNamedByTheirCodes) {
    // Elements left out of the initializer are false, so this expects the first case alone.
    EXPECT_EQ(cases_to_analyse("DEAD"), (std::array<bool, kCases>{true}));
    EXPECT_EQ(cases_to_analyse("TEMP,DEAD,TEMP"),
              (std::array<bool, kCases>{true, false, false, false, true, false}));
    // Refused in turn: no name, lower case, a trailing comma, an empty name between commas, a
    // blank as separator, an unknown name.
    for (const char* bad : {"", "dead", "DEAD,", "DEAD,,LIVE", "DEAD LIVE", "SEISMIC"}) {
        try {
            cases_to_analyse(bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            const std::string m = e.what();
            // rfind from position 0 can match only at the start, so this checks a prefix.
            EXPECT_EQ(m.rfind("KALDEX_CASES: \"", 0), 0u) << m;
            EXPECT_EQ(m.find('\n'), std::string::npos);
        }
    }
}

// The installation's repair: the damaged records of 1 to 6 are named and take the delivered
// values, everything else is kept; nothing is written before save_whole().
TEST(Config, DamagedRecordsAreNamedAndTakeTheDeliveredValues) {
    const std::string good = test::default_config_bytes();
    std::string damaged = good;
    damaged[1] = 'G';                                 // record 1
    damaged.replace(15, 5, "\x1b[2J!");               // record 4: no terminator
    damaged.replace(405, 5, std::string(5, '\x07'));  // record 82: the repair keeps it
    ProjectFolder p;
    p.write("KALDEX.INF", damaged);
    ConfigRepair r = ConfigFile::load_repairing(p.root());
    ASSERT_EQ(r.damaged.size(), 2u);
    EXPECT_EQ(r.damaged[0].record, 1);
    EXPECT_EQ(r.damaged[0].fault, "data drive letter is not one of A to F");
    EXPECT_EQ(r.damaged[1].record, 4);
    EXPECT_EQ(r.damaged[1].fault, "bell sequence (record 4) has no terminator");
    EXPECT_EQ(p.read("KALDEX.INF"), damaged);
    r.file.save_whole();
    std::string expected = good;
    expected.replace(405, 5, std::string(5, '\x07'));
    EXPECT_EQ(p.read("KALDEX.INF"), expected);

    // A short file: its missing records and the rest of the file come as delivered.
    p.write("KALDEX.INF", good.substr(0, 12));
    r = ConfigFile::load_repairing(p.root());
    // 12 bytes hold records 1 and 2 whole and two bytes of record 3, so 3 to 6 are damaged; index
    // 3 below is record 6.
    ASSERT_EQ(r.damaged.size(), 4u);
    EXPECT_EQ(r.damaged[0].record, 3);  // bytes 10-11 only
    EXPECT_EQ(r.damaged[3].fault, "missing (the file is too short)");
    r.file.save_whole();
    EXPECT_EQ(p.read("KALDEX.INF"), good);

    p.write("KALDEX.INF", good);
    EXPECT_TRUE(ConfigFile::load_repairing(p.root()).damaged.empty());
    std::filesystem::remove(p.root() / "KALDEX.INF");
    // Repair needs a file to start from: a missing one is an error, not a full set of damaged
    // records.
    EXPECT_THROW(ConfigFile::load_repairing(p.root()), DataError);
}

TEST(Config, EmptySequencePrintsNothing) {
    ProjectFolder p;
    p.set_record(4, sequence_record(""));
    EXPECT_EQ(p.config().bell, "");
    // Five characters would fill the 5-byte record and leave no room for the terminator.
    EXPECT_THROW(sequence_record("12345"), std::invalid_argument);
}

// The kinds of damage that load_repairing() mends make a normal load throw, with one line that
// names the file, the fault and the repair commands.
TEST(Config, DamagedFileGivesOneLineFault) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;
    };
    std::string good = test::default_config_bytes();
    std::string bad_drive = good;
    bad_drive[1] = 'G';
    std::string no_terminator = good;
    no_terminator.replace(5, 5, "\x1b[2J!");
    // The short file's 20 bytes hold records 1 to 4 and nothing of records 5 and 6.
    const Case cases[] = {
        {"short", good.substr(0, 20), "too short"},
        {"drive", bad_drive, "drive letter"},
        {"terminator", no_terminator, "no terminator"},
    };
    for (const Case& c : cases) {
        ProjectFolder p;
        p.write("KALDEX.INF", c.bytes);
        try {
            p.config();
            ADD_FAILURE() << c.what;
        } catch (const DataError& e) {
            std::string m = e.what();
            EXPECT_EQ(m.rfind("KALDEX.INF: ", 0), 0u) << m;
            EXPECT_NE(m.find(c.fault), std::string::npos) << m;
            EXPECT_NE(m.find("; repair it with kaldex run KALDEXIS or kaldex init --force"),
                      std::string::npos)
                << m;
            EXPECT_EQ(m.find('\n'), std::string::npos);
        }
    }
    ProjectFolder missing;
    std::filesystem::remove(missing.root() / "KALDEX.INF");
    EXPECT_THROW(missing.config(), DataError);
}

}  // namespace
}  // namespace kaldex
