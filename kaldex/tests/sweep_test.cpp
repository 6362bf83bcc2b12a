// The plan of a parametric study: values of a place, the runs they give, where they go in the
// model, and the tables the sweep and the collection write.
#include <gtest/gtest.h>

#include "kaldex/command.h"
#include "kaldex/study_quantities.h"
#include "kaldex/sweep_plan.h"
#include "kaldex/sweep_table.h"

namespace kaldex::cli {
namespace {

// Checks the planning of a sweep by direct calls, with no program started and no file written.
// swept_place splits PATH=VALUES into a path and a list of JSON values, run_count and run_values
// combine several such places into numbered runs, and set_in_model puts a value into the model.
// The CSV and shell quoting and the choice of quantities are tested separately. Bad input has to
// end in a UsageError whose text names the faulty option.
std::vector<std::string> texts(const SweptPlace& p) {
    std::vector<std::string> out;
    for (const nlohmann::json& v : p.values) out.push_back(value_text(v));
    return out;
}

TEST(SweepPlan, ListsAndRangesWithBothEndsIncluded) {
    struct Case {
        const char* given;
        // Expected as text: +3 is read as a number and loses its sign, while column stays a word.
        // In 1:2:5 the first step already passes the end, so only the start is left.
        std::vector<std::string> values;
    } cases[] = {
        {"sections/2/h=40:80:10", {"40", "50", "60", "70", "80"}},
        {"combinations/0/LIVE=1.6,1.8", {"1.6", "1.8"}},
        {"w=0:0.3:0.1", {"0", "0.1", "0.2", "0.30000000000000004"}},  // the end by rounding
        {"w=10:0:-5", {"10", "5", "0"}},
        {"w=1:2:5", {"1"}},
        {"kind=column,beam", {"column", "beam"}},
        {"x=+3", {"3"}},
    };
    for (const Case& c : cases) {
        const SweptPlace p = swept_place(c.given);
        EXPECT_EQ(texts(p), c.values) << c.given;
    }
    EXPECT_EQ(swept_place("sections/2/h=40:80:10").path, "sections/2/h");
}

TEST(SweepPlan, FaultsAreUsageErrorsNamingTheSpec) {
    // The sign of the step has to lead from start to end: 80:40:10 is refused, where 10:0:-5 above
    // is a valid range. 0:1e9:1 would give 1000000001 values, over the limit.
    struct Case {
        const char* given;
        const char* message;
    } cases[] = {
        {"sections/2/h", "--set sections/2/h: give PATH=VALUES"},
        {"=1,2", "--set =1,2: give PATH=VALUES"},
        {"h=40:80:0", "--set h=40:80:0: the step is 0"},
        {"h=80:40:10", "--set h=80:40:10: the step goes away from the end"},
        {"h=1:x:1", "--set h=1:x:1: a range is START:STOP:STEP, three numbers"},
        {"h=1:2", "--set h=1:2: a range is START:STOP:STEP"},
        {"h=1,,2", "--set h=1,,2: an empty value"},
        {"h=0:1e9:1", "--set h=0:1e9:1: more than 1000000 values"},
    };
    for (const Case& c : cases) {
        try {
            swept_place(c.given);
            // Reached only when the bad text was accepted without an exception.
            ADD_FAILURE() << c.given;
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(SweepPlan, RunsVaryTheLastPlaceFastest) {
    const std::vector<SweptPlace> places{swept_place("a=1,2"), swept_place("b=10:30:10")};
    ASSERT_EQ(run_count(places), 6u);
    const std::vector<std::vector<int>> expected{{1, 10}, {1, 20}, {1, 30},
                                                 {2, 10}, {2, 20}, {2, 30}};
    for (std::size_t i = 0; i < 6; ++i) {
        // Run 4, for example: b has three values, so 4 / 3 = 1 picks a=2 and the remainder 1 picks
        // b=20.
        const auto v = run_values(places, i);
        EXPECT_EQ(v[0].get<int>(), expected[i][0]);
        EXPECT_EQ(v[1].get<int>(), expected[i][1]);
    }
    // Each place has 100000 values, and their product does not fit in 64 bits. The count must stop
    // at the largest value, as a wrapped one could look like a small study.
    std::vector<SweptPlace> huge(4, swept_place("h=0:99999:1"));  // 1e20 runs
    EXPECT_EQ(run_count(huge), SIZE_MAX);
}

TEST(SweepPlan, ValuesGoWhereThePathPointsOrTheModelSaysWhatIsMissing) {
    nlohmann::json model = {{"sections", {{{"b", 30}, {"h", 40}}, {{"b", 25}, {"h", 50}}}},
                            {"combinations", {{{"DEAD", 1.4}}}}};
    // A numeric step of the path is an index from 0 into an array, so this is the second section.
    set_in_model(model, "sections/1/h", 60);
    EXPECT_EQ(model["sections"][1]["h"], 60);
    set_in_model(model, "combinations/0/LIVE", 1.7);  // an object may gain a key
    EXPECT_EQ(model["combinations"][0]["LIVE"], 1.7);
    // The message gives the path as far as the first step that cannot be followed: the model has
    // sections 0 and 1, so sections/2 is named without the h. In sections/0/h/deep the h is a
    // number and can hold no key.
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"sections/2/h", "--set sections/2/h: the model has no sections/2"},
        {"sections/x/h", "--set sections/x/h: the model has no sections/x"},
        {"joints/0/x", "--set joints/0/x: the model has no joints"},
        {"sections/0/h/deep", "--set sections/0/h/deep: the model has no sections/0/h/deep"},
        {"sections//h", "--set sections//h: the model has no sections/"},
    };
    for (const Case& c : cases) {
        try {
            set_in_model(model, c.path, 1);
            ADD_FAILURE() << c.path;
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(SweepTable, FieldsQuotedWhereNeededAndReadBack) {
    const std::vector<std::string> fields{"0001", "a,b", "say \"x\"", "", "plain"};
    const std::string line = sweep_table::csv_line(fields);
    EXPECT_EQ(line, "0001,\"a,b\",\"say \"\"x\"\"\",,plain\r\n");
    // Rows ending in CRLF and in LF alone are mixed, and the last line end must not add an empty
    // fourth row.
    const auto rows = sweep_table::csv_rows("h1,h2\r\n" + line + "last,row\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], fields);
    EXPECT_EQ(rows[2], (std::vector<std::string>{"last", "row"}));
    // A single quote cannot stand inside single quotes, so the text is closed, an escaped quote
    // added and the text opened again.
    EXPECT_EQ(sweep_table::shell_quoted("it's"), "'it'\\''s'");
}

TEST(StudyQuantities, UnknownNamesAreRefused) {
    EXPECT_EQ(study_quantities("max-moment,period").size(), 2u);
    try {
        // One unknown name refuses the whole list, even after a valid one.
        study_quantities("max-moment,stress");
        ADD_FAILURE();
    } catch (const UsageError& e) {
        // Only the first 32 characters are compared, up to the start of the bracket, so the rest
        // of the message may change.
        EXPECT_EQ(std::string(e.what()).substr(0, 32), "--what stress: not a quantity (m");
    }
}

}  // namespace
}  // namespace kaldex::cli
