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
    r.put_results({"DEAD"});
    r.run_until_keys_end(main_menu,
                         "7\r"
                         "\r\r\r"
                         "\r\r\r"
                         "N\r");
    EXPECT_TRUE(r.term->shows("Seismic Load .................. : N     not analysed"));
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
                    "14\r\r"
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
    // DEAD kept, LIVE N, WIND kept, SISM Y, TEMP kept (proposed N: no loads), EART N.
    EXPECT_EQ(m.run(main_menu,
                    "6\r"
                    "\rN\r\rY\r\rN\r"
                    "Y"
                    "0\r"),
              "");
    EXPECT_EQ(m.children, std::vector<std::string>{"KALDEXMX"});
    EXPECT_EQ(m.record(83), (ConfigRecord{'x', 0, 0, 7, 7}));  // byte 1, bytes 4-5 kept
    EXPECT_EQ(m.record(85), small_int_record(1));
    EXPECT_EQ(m.record(86), small_int_record(0));
    EXPECT_EQ(m.record(87), small_int_record(0));
    // Everything else, the terminal table included, is as it was.
    std::string after = m.config_bytes();
    for (int n : {83, 85, 86, 87}) {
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
        enters(5) + "N" + enters(6) + "Y" + "0\r";
    EXPECT_EQ(m.run(main_menu, keys), "");
    EXPECT_EQ(m.children, std::vector<std::string>{"KALDEXMX"});
    EXPECT_EQ(m.term->bells(), 2);
    EXPECT_TRUE(m.wrote("*** NO LOAD CASE IS SELECTED ***"));
    EXPECT_EQ(m.record(82), small_int_record(1));
    for (int n = 83; n <= 87; ++n) EXPECT_EQ(m.record(n), small_int_record(0)) << n;
}

TEST(MainMenu, VerificationErrorsAreWarnedOfBeforeTheAnalysis) {
    const Hand cases[] = {{"N0\r", ""}, {"Y0\r", "KALDEXMX"}};
    for (const Hand& h : cases) {
        MenuSession m;
        m.folder.set_record(record::kGeometryErrors, small_int_record(1));
        EXPECT_EQ(m.run(main_menu, "6\r" + enters(6) + "Y" + h.keys), "");
        EXPECT_EQ(m.children.empty() ? "" : m.children.front(), h.next);
        EXPECT_TRUE(m.wrote("*** THE LAST GEOMETRY VERIFICATION FOUND ERRORS"));
        EXPECT_EQ(m.term->keys_left(), 0u);
    }
}

// An import replaces the project while the analysis screen is open: the answers given about the
// old project's cases are not applied to the new one; the screen starts over with the new
// project's rows, and only its own answers are written.
TEST(MainMenu, AProjectReplacedUnderTheAnalysisScreenIsAnsweredAgain) {
    MenuSession m;
    m.event_at = 4;  // the second row's answer
    m.event = [](MenuSession& s) {
        for (const char* code : {"DEAD", "LIVE", "WIND"})
            s.folder.write(std::string("B/") + code + "LOAD.DAT", "");
        for (const char* code : {"SISM", "TEMP", "EART"})
            s.folder.write(std::string("B/") + code + "LOAD.DAT",
                           " 0  1  0  0  1  0  2  1  0  500  500  0  6 ");
    };
    // The old rows: DEAD, LIVE and WIND Y, the rest N, confirmed; the new rows: SISM, TEMP and
    // EART Y.
    EXPECT_EQ(m.run(main_menu,
                    "6\r"
                    "Y\rY\rY\rN\rN\rN\r"
                    "Y"
                    "\r\r\rY\rY\rY\r"
                    "Y"
                    "0\r"),
              "");
    EXPECT_TRUE(m.wrote("*** THE PROJECT CHANGED ON THE DRIVE : ANSWER AGAIN ***"));
    EXPECT_EQ(m.children, std::vector<std::string>{"KALDEXMX"});
    for (int n = 82; n <= 84; ++n) EXPECT_EQ(m.record(n), small_int_record(0)) << n;
    for (int n = 85; n <= 87; ++n) EXPECT_EQ(m.record(n), small_int_record(1)) << n;
}

TEST(MainMenu, ResultsReportOptionsKeepTheOtherFieldOfTheirRecord) {
    MenuSession m;
    m.put_results({"DEAD", "LIVE"});
    m.folder.set_record(record::kResultsReport, small_int_record(1, 1));
    m.folder.set_record(record::kDisplacements, small_int_record(2));  // 2 is "no" for options
    // Load data kept, fixed-end actions N, displacements kept (shown N); cases: LIVE N, the
    // cases without results proposed N.
    EXPECT_EQ(m.run(main_menu,
                    "7\r"
                    "\rN\r\r"
                    "\rN\r\r\r\r\r"
                    "Y"),
              "KALDEXRR");
    EXPECT_EQ(m.record(record::kResultsReport), small_int_record(1, 0));
    EXPECT_EQ(m.record(record::kDisplacements), small_int_record(2));
    EXPECT_EQ(m.record(88), small_int_record(1));
    for (int n = 89; n <= 93; ++n) EXPECT_EQ(m.record(n), small_int_record(0)) << n;

    MenuSession v;
    v.put_results({"DEAD", "LIVE", "WIND", "SISM", "TEMP", "EART"});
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

// A choice with nothing to work on says so in one line and the menu stays, without a form.
TEST(MainMenu, CaseChoicesWithNothingToDoStayInTheMenu) {
    const Hand cases[] = {
        {"6\r0\r", "*** NO LOAD CASE HAS LOADS : ENTER THE LOADS FIRST ***"},
        {"7\r0\r", "*** NO LOAD CASE IS ANALYSED : RUN THE ANALYSIS FIRST ***"},
        {"8\r0\r", "*** NO LOAD CASE IS ANALYSED : RUN THE ANALYSIS FIRST ***"},
    };
    for (const Hand& h : cases) {
        SCOPED_TRACE(h.keys);
        MenuSession m;
        for (const char* code : {"DEAD", "LIVE", "WIND"})
            std::filesystem::remove(m.folder.root() / "B" / (std::string(code) + "LOAD.DAT"));
        const std::string before = m.config_bytes();
        EXPECT_EQ(m.run(main_menu, h.keys), "");
        EXPECT_TRUE(m.wrote(h.next));
        EXPECT_FALSE(m.wrote("LOAD CASES TO"));
        EXPECT_EQ(m.term->bells(), 1);
        EXPECT_TRUE(m.children.empty());
        EXPECT_EQ(m.config_bytes(), before);
    }
}

// The analysis chain runs as a child: the menu comes back with a status line under the prompt
// that its redraw keeps; a singular frame or a fault leaves the chain's last screen until a
// key is pressed.
TEST(MainMenu, TheAnalysisEndsBackInTheMenuWithAStatusLine) {
    struct Case {
        int exit_status;
        const char* status;
        bool waits;
    };
    const Case cases[] = {
        {0, "Analysis done: DEAD, LIVE.", false},
        {4, "Analysis stopped: the frame is singular (SINGULAR MATRIX); verify the geometry.",
         true},
        {1, "Analysis stopped by a fault (exit status 1).", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        MenuSession m;
        m.child = [&c](MenuSession& s) {
            if (c.exit_status == 0) s.put_results({"DEAD", "LIVE"});
            return c.exit_status;
        };
        // WIND is not analysed although it has loads.
        m.run_until_keys_end(main_menu, "6\r\r\rN\r\r\r\rY" + std::string(c.waits ? "x" : ""));
        EXPECT_EQ(m.children, std::vector<std::string>{"KALDEXMX"});
        EXPECT_EQ(m.wrote("Press any key to return to the menu"), c.waits);
        const VirtualTerminal& t = *m.term;
        EXPECT_TRUE(t.shows("*** MAIN MENU OF PLANE FRAMED STRUCTURES ***"));
        EXPECT_EQ(t.row(23).substr(0, 79).find(c.status), (79 - std::string(c.status).size()) / 2);
        EXPECT_EQ(t.at(22, 30, 25), "Which is your Selection :");
        EXPECT_EQ(t.cursor_row(), 22);
    }
}

// Fourteen choices, the prompt on row 22, its message on row 23 and a question under it.
TEST(MainMenu, TheFourteenChoicesLeaveThePromptAndItsLinesOnTheScreen) {
    MenuSession m;
    m.run_until_keys_end(main_menu, "1\r");
    const VirtualTerminal& t = *m.term;
    EXPECT_EQ(t.at(6, 10, 1), "|");
    EXPECT_EQ(t.at(7, 17, 45), "End of Session .......................... [0]");
    EXPECT_EQ(t.at(20, 17, 46), "Export and Drawings ..................... [13]");
    EXPECT_EQ(t.row(21), std::string(80, ' ').substr(0, t.row(21).size()));
    EXPECT_EQ(t.at(22, 30, 27), "Which is your Selection : 1");
    EXPECT_TRUE(t.row(23).find("A NEW GEOMETRY DISCARDS") != std::string::npos);
    EXPECT_EQ(t.at(24, 17, 28), "Start a new project (Y/N) : ");
}

// Choice 13: each output made by its program, run as a child with its arguments, and the
// screen says where the files went; a program not built is named and nothing runs.
TEST(MainMenu, ExportAndDrawingsRunTheirProgramsAndSayWhereTheFilesWent) {
    struct Case {
        const char* keys;
        const char* run;
        const char* status;
    };
    const Case cases[] = {
        {"1\rx", "KALDEXXP --format csv",
         "CSV tables written to export/csv/ in the project folder."},
        {"2\rx", "KALDEXXP --format json",
         "JSON document written to export/json/ in the project folder."},
        {"3\rx", "KALDEXXD", "DXF drawing written to export/dxf/FRAME.DXF in the project folder."},
        {"4\rx", "KALDEXDW", "SVG drawings written to drawings/ in the project folder."},
        {"5\rx", "KALDEXDW --report", "HTML report written to report.html in the project folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        MenuSession m;
        m.run_until_keys_end(main_menu, std::string("13\r") + c.keys);
        EXPECT_EQ(m.children, std::vector<std::string>{c.run});
        EXPECT_TRUE(m.wrote("Press any key to return to the menu"));
        const VirtualTerminal& t = *m.term;
        EXPECT_EQ(t.at(2, 13, 54), "*** EXPORT AND DRAWINGS OF PLANE FRAMED STRUCTURES ***");
        EXPECT_TRUE(t.row(t.cursor_row() + 1).find(c.status) != std::string::npos)
            << t.row(t.cursor_row() + 1);
    }
    MenuSession screen;
    screen.run_until_keys_end(main_menu, "13\r");
    const VirtualTerminal& t = *screen.term;
    EXPECT_TRUE(t.shows("Return to the Main Menu ................. [0]"));
    EXPECT_TRUE(t.shows("HTML Report (report.html) ............... [5]"));

    MenuSession failed;
    failed.child = [](MenuSession&) { return 1; };
    failed.run_until_keys_end(main_menu, "13\r1\rx");
    EXPECT_TRUE(failed.term->shows("The CSV tables could not be made (KALDEXXP exit status 1)."));

    MenuSession missing;
    missing.unbuild("KALDEXXD");
    EXPECT_EQ(missing.run(main_menu, "13\r3\r0\r0\r"), "");
    EXPECT_TRUE(missing.wrote("*** PROGRAM KALDEXXD IS NOT BUILT YET ***"));
    EXPECT_TRUE(missing.children.empty());
}

}  // namespace
}  // namespace kaldex::menu::test
