// MENU on the virtual terminal: the program each choice hands over to, the refusals, and the
// records its option screens write to KALDEX.INF.
#include <gtest/gtest.h>

#include "common/config.h"
#include "menu/envelope_menu_program.h"
#include "menu/menu_program.h"
#include "menu/tests/menu_fixture.h"

namespace kaldex::menu::test {
namespace {

std::string enters(int n) {
    return std::string(static_cast<std::size_t>(n), '\r');
}

struct Hand {
    const char* keys;
    const char* next;
};

TEST(MainMenu, EachChoiceHandsOverToItsProgram) {
    const Hand cases[] = {
        {"0\r", ""},
        {"1\rY", "KALDEXGI"},  // a project is on the drive: the new one is
                               // confirmed
        {"1\rN0\r", ""},       // ... or not, and the menu comes back
        {"2\r", "KALDEXGM"},
        {"3\r", "KALDEXER"},
        {"4\r", "KALDEXLI"},
        {"5\r", "KALDEXLM"},
        {"10\r", "KALDEX10"},
        {"11\r", "EMENU"},
    };
    for (const Hand& h : cases) {
        SCOPED_TRACE(h.keys);
        MenuSession m;
        const std::string before = m.config_bytes();
        EXPECT_EQ(m.run(main_menu, h.keys), h.next);
        EXPECT_EQ(m.term->keys_left(), 0u);
        EXPECT_EQ(m.config_bytes(), before);  // none of these choices writes a record
    }
}

TEST(MainMenu, ShowsTheProjectAndTheChoicesWithinEightyColumns) {
    MenuSession m;
    m.run(main_menu, "0\r");
    MenuSession empty;
    empty.remove_geometry();
    EXPECT_EQ(empty.run(main_menu, "1\r"), "KALDEXGI");  // nothing to discard: no question
    // The first screen, before the session ended.
    const std::string& t = m.term->transcript();
    EXPECT_NE(t.find("*** MAIN MENU OF PLANE FRAMED STRUCTURES ***"), std::string::npos);
    EXPECT_NE(t.find("TWO-BAY ONE-STOREY FRAME"), std::string::npos);
    EXPECT_NE(t.find("Installation ....."), std::string::npos);
    EXPECT_TRUE(m.term->shows("*** END OF SESSION ***"));
    EXPECT_TRUE(empty.wrote("NO PROJECT ON DRIVE B:"));
}

TEST(MainMenu, OptionRowsShowAnswerAndWhatTheDriveHolds) {
    MenuSession m;
    m.folder.set_record(85, small_int_record(0));
    m.run_until_keys_end(main_menu, "6\r");  // the form, waiting in the first row
    const VirtualTerminal& t = *m.term;
    EXPECT_EQ(t.at(2, 18, 43), "*** ANALYSIS OF PLANE FRAMED STRUCTURES ***");
    int dead = 0;
    for (int r = 1; r <= 24 && dead == 0; ++r) {
        if (t.row(r).find("Dead Load") != std::string::npos) dead = r;
    }
    ASSERT_GT(dead, 0);
    EXPECT_EQ(t.at(dead, 8, 35), "Dead Load ..................... : Y");
    EXPECT_EQ(t.at(dead, 42, 1), "Y");
    EXPECT_EQ(t.at(dead, 48, 13), "loads entered");
    EXPECT_EQ(t.cursor_row(), dead);
    EXPECT_EQ(t.cursor_column(), 42);
    // Only the first row has been drawn so far; the results note belongs to the reports.
    MenuSession r;
    r.run_until_keys_end(main_menu,
                         "7\r"
                         "\r\r\r"
                         "\r\r\r"
                         "N\r");
    EXPECT_TRUE(r.term->shows("Seismic Load .................. : N     no results"));
    EXPECT_TRUE(r.term->shows("Print the Fixed-End Actions ... : Y"));
}

TEST(MainMenu, EveryScreenFitsEightyColumns) {
    struct Visit {
        MenuFunction fn;
        const char* keys;
    };
    const Visit visits[] = {
        {main_menu, "6\r"},     {main_menu, "7\r"},     {main_menu, "8\r"},
        {main_menu, "9\r"},     {main_menu, "1\r"},     {main_menu, "13\r"},
        {envelope_menu, "1\r"}, {envelope_menu, "2\r"}, {envelope_menu, "4\r"},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.keys);
        MenuSession m;
        m.folder.set_record(record::kGeometryErrors, small_int_record(1));
        m.run_until_keys_end(v.fn, v.keys);
        EXPECT_LE(m.widest_line(), 80);
        EXPECT_GT(m.widest_line(), 60);
    }
}

struct Refusal {
    const char* missing;  // program not built ("" for none)
    bool geometry;
    const char* keys;
    const char* message;
};

TEST(MainMenu, RefusesWhatCannotStartAndAsksAgain) {
    const Refusal cases[] = {
        {"KALDEXGI", true, "1\r0\r", "*** PROGRAM KALDEXGI IS NOT BUILT YET ***"},
        // The geometry input ends in the verifier, the analysis runs as a chain of four.
        {"KALDEXER", true, "1\r0\r", "*** PROGRAM KALDEXER IS NOT BUILT YET ***"},
        {"KALDEX07", true, "6\r0\r", "*** PROGRAM KALDEX07 IS NOT BUILT YET ***"},
        {"EMENU", true, "11\r0\r", "*** PROGRAM EMENU IS NOT BUILT YET ***"},
        {"KALDEXIS", true, "12\r0\r", "*** PROGRAM KALDEXIS IS NOT BUILT YET ***"},
        {"", false, "6\r0\r", "*** THERE IS NO GEOMETRY ON DRIVE B: ENTER ONE FIRST ***"},
        {"", false, "8\r0\r", "*** THERE IS NO GEOMETRY ON DRIVE B: ENTER ONE FIRST ***"},
    };
    for (const Refusal& r : cases) {
        SCOPED_TRACE(r.keys);
        MenuSession m;
        if (*r.missing) m.unbuild(r.missing);
        if (!r.geometry) m.remove_geometry();
        EXPECT_EQ(m.run(main_menu, r.keys), "");
        EXPECT_TRUE(m.wrote(r.message));
        EXPECT_EQ(m.term->bells(), 1);
        EXPECT_TRUE(m.children.empty());
    }
}

TEST(MainMenu, SelectionOutsideTheMenuRingsTheBell) {
    MenuSession m;
    EXPECT_EQ(m.run(main_menu,
                    "13\r\r"
                    "4\r"),
              "KALDEXLI");
    EXPECT_EQ(m.term->bells(), 2);
}

// The case flags of the analysis: rows in case order, records 82 to 87.
TEST(MainMenu, AnalysisWritesOnlyTheCaseFlagsThatChanged) {
    MenuSession m;
    m.folder.set_record(86, small_int_record(2));  // TEMP: 2 counts as set
    m.folder.set_record(83, ConfigRecord{'x', 1, 0, 7, 7});
    m.folder.set_record(85, small_int_record(0));  // SISM not set
    const std::string before = m.config_bytes();
    // DEAD kept, LIVE N, WIND kept, SISM Y, TEMP kept, EART N.
    EXPECT_EQ(m.run(main_menu,
                    "6\r"
                    "\rN\r\rY\r\rN\r"
                    "Y"),
              "KALDEXMX");
    EXPECT_EQ(m.record(83), (ConfigRecord{'x', 0, 0, 7, 7}));  // byte 1, bytes 4-5 kept
    EXPECT_EQ(m.record(85), small_int_record(1));
    EXPECT_EQ(m.record(87), small_int_record(0));
    // Everything else, the terminal table included, is as it was.
    std::string after = m.config_bytes();
    for (int n : {83, 85, 87}) {
        std::size_t at = static_cast<std::size_t>(5 * (n - 1));
        after.replace(at, 5, before, at, 5);
    }
    EXPECT_EQ(after, before);
}

TEST(MainMenu, AnalysisFormRefusesBadAnswersAndNoCaseAtAll) {
    MenuSession m;
    // "y" is not an answer; then every case N: refused on All Right; "N" goes round again.
    std::string keys =
        "6\r"
        "y\r"
        "N\rN\rN\rN\rN\rN\r"
        "Y"
        "Y\r" +
        enters(5) + "N" + enters(6) + "Y";
    EXPECT_EQ(m.run(main_menu, keys), "KALDEXMX");
    EXPECT_EQ(m.term->bells(), 2);
    EXPECT_TRUE(m.wrote("*** NO LOAD CASE IS SELECTED ***"));
    EXPECT_EQ(m.record(82), small_int_record(1));
    for (int n = 83; n <= 87; ++n) EXPECT_EQ(m.record(n), small_int_record(0)) << n;
}

TEST(MainMenu, VerificationErrorsAreWarnedOfBeforeTheAnalysis) {
    const Hand cases[] = {{"N0\r", ""}, {"Y", "KALDEXMX"}};
    for (const Hand& h : cases) {
        MenuSession m;
        m.folder.set_record(record::kGeometryErrors, small_int_record(1));
        EXPECT_EQ(m.run(main_menu, "6\r" + enters(6) + "Y" + h.keys), h.next);
        EXPECT_TRUE(m.wrote("*** THE LAST GEOMETRY VERIFICATION FOUND ERRORS"));
        EXPECT_EQ(m.term->keys_left(), 0u);
    }
}

TEST(MainMenu, ResultsReportOptionsKeepTheOtherFieldOfTheirRecord) {
    MenuSession m;
    m.folder.set_record(record::kResultsReport, small_int_record(1, 1));
    m.folder.set_record(record::kDisplacements, small_int_record(2));  // 2 is "no" for options
    // Load data kept, fixed-end actions N, displacements kept (shown N); cases: LIVE N.
    EXPECT_EQ(m.run(main_menu,
                    "7\r"
                    "\rN\r\r"
                    "\rN\r\r\r\r\r"
                    "Y"),
              "KALDEXRR");
    EXPECT_EQ(m.record(record::kResultsReport), small_int_record(1, 0));
    EXPECT_EQ(m.record(record::kDisplacements), small_int_record(2));
    EXPECT_EQ(m.record(88), small_int_record(1));
    EXPECT_EQ(m.record(89), small_int_record(0));

    MenuSession v;
    EXPECT_EQ(v.run(main_menu,
                    "8\r"
                    "N\r\r\r\r\rN\r"
                    "Y"),
              "KALDEXRV");
    EXPECT_EQ(v.record(88), small_int_record(0));
    EXPECT_EQ(v.record(93), small_int_record(0));
    EXPECT_EQ(v.record(record::kResultsReport), small_int_record(1, 1));
}

TEST(MainMenu, GeometryReportWithSketchNeedsTheSketchProgram) {
    MenuSession m;
    m.unbuild("KALDEX10");
    m.folder.set_record(record::kGeometryReport, small_int_record(0, 1));
    // Cover Y, sketch kept (Y): refused while KALDEX10 is missing; then sketch N.
    EXPECT_EQ(m.run(main_menu,
                    "9\r"
                    "Y\r\r"
                    "Y"
                    "\rN\r"
                    "Y"),
              "KALDEXGR");
    EXPECT_TRUE(m.wrote("*** PROGRAM KALDEX10 IS NOT BUILT YET ***"));
    EXPECT_EQ(m.record(record::kGeometryReport), small_int_record(1, 0));
}

TEST(MainMenu, InstallationRunsAsAChildAndTheMenuRereadsTheConfiguration) {
    MenuSession m;
    m.child = [](MenuSession& s) {
        s.folder.set_record(record::kDrive, ConfigRecord{0, 'C', ' ', 0, 0});
        return 0;
    };
    // After the installation the data drive is C, which holds no project.
    EXPECT_EQ(m.run(main_menu,
                    "12\r"
                    "4\r0\r"),
              "");
    EXPECT_EQ(m.children, std::vector<std::string>{"KALDEXIS"});
    EXPECT_TRUE(m.wrote("NO PROJECT ON DRIVE C:"));
    EXPECT_TRUE(m.wrote("ON DRIVE C: ENTER ONE FIRST"));

    MenuSession failed;
    failed.child = [](MenuSession&) { return 1; };
    EXPECT_EQ(failed.run(main_menu,
                         "12\r"
                         "x\r"
                         "0\r"),
              "");
    EXPECT_TRUE(failed.wrote("*** THE INSTALLATION DID NOT END NORMALLY ***"));
}

}  // namespace
}  // namespace kaldex::menu::test
