// KALDEXSO's work on an analysed project: the lines it says, the combination it cannot analyse
// named with the reason while the others keep their results, the status it ends with, and the
// stored result that turns stale once an input changes.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "common/envelope_files.h"
#include "common/printer.h"
#include "common/project_files.h"
#include "common/result_file.h"
#include "fixtures/null_console.h"
#include "second_order/result_document.h"
#include "second_order/second_order_program.h"
#include "second_order/summary_lines.h"
#include "second_order/tests/project_fixture.h"
#include "testkit/test_data.h"

namespace kaldex::second_order {
namespace {

using testing::AnalysedProject;

// What a run leaves for the test to check. The two streams are kept apart because refusals go to
// err and the combinations' lines, faults included, to out.
struct Said {
    int status = 0;
    std::vector<std::string> out, err;
};

// Runs the program in this process on the project's own folder, with both standard streams
// captured and split into lines.
Said run_program(const AnalysedProject& project, const RunOptions& o) {
    NullConsole console;
    CapturePrinter printer;
    const ConfigFile file = ConfigFile::load(project.root());
    Environment env{project.config(), file, console, printer, {}};
    std::ostringstream out, err;
    // The old buffers are kept to be put back before the function returns: out and err are local,
    // and the global streams must not go on pointing at them once they are destroyed.
    auto* old_out = std::cout.rdbuf(out.rdbuf());
    auto* old_err = std::cerr.rdbuf(err.rdbuf());
    second_order_program(env, o);
    std::cout.rdbuf(old_out);
    std::cerr.rdbuf(old_err);
    return {env.exit_status, test::text_lines(out.str()), test::text_lines(err.str())};
}

TEST(SecondOrderProgram, SaysEachCombinationAndNamesTheOneBeyondItsCriticalLoad) {
    // C2 is the dead load 400 times over: past the portal's critical load.
    const AnalysedProject project({{1.4f, 1.7f, 0, 0, 0, 0}, {400, 0, 0, 0, 0, 0}});
    // Default options: the project's own stiffness and notional loads, all combinations, and lines
    // printed.
    const Said said = run_program(project, {});
    EXPECT_EQ(said.status, kExitFault);
    // The head line and one line for each combination. C1 would add lines if any of its members
    // were amplified beyond the limit, while a fault gives C2 exactly one.
    ASSERT_EQ(said.out.size(), 3u);
    EXPECT_EQ(said.out[0],
              "KALDEXSO: second order of the load combinations, stiffness 1 x EI and EA, no "
              "notional loads");
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the line and leaves the computed figures after it free.
    EXPECT_EQ(said.out[1].rfind("C1  second order in ", 0), 0u) << said.out[1];
    // The text stops after "0." to require a factor below 1, which is what being past the critical
    // load means, without fixing its digits.
    EXPECT_EQ(said.out[2].rfind("C2  no second order: exceeds its critical load (critical load "
                                "factor 0.",
                                0),
              0u)
        << said.out[2];
    const Config& cfg = project.config();
    // The fingerprint is taken afresh from the files, so the state is current only if the run left
    // its own inputs unchanged.
    const StoredResult stored =
        read_result(second_order_file(cfg), input_fingerprint(analysis_inputs(cfg)));
    ASSERT_EQ(stored.state, ResultState::current);
    const SecondOrderDocument doc = document_from_json(stored.body, "B:SECORDER.DAT");
    ASSERT_EQ(doc.combinations.size(), 2u);
    // C1 has its second-order state. C2 has none because of its fault, but its first-order state
    // is still stored.
    EXPECT_FALSE(doc.combinations[0].second.end_actions.empty());
    EXPECT_TRUE(doc.combinations[1].second.end_actions.empty());
    EXPECT_FALSE(doc.combinations[1].first.end_actions.empty());
    // The stored document reads back as it was written.
    EXPECT_EQ(document_json(doc), stored.body);

    // Another combination entered: the stored result is stale.
    write_envelope_record(cfg, kFirstCombinationRecord + 2, {1, 1, 1, 1, 1, 1});
    // The new record comes after the two the fixture wrote, so C1 and C2 are as they were; the
    // added C3 is enough to change the fingerprint.
    const StoredResult after =
        read_result(second_order_file(cfg), input_fingerprint(analysis_inputs(cfg)));
    EXPECT_EQ(after.state, ResultState::stale);
}

// The project has only C1, so asking for 7 ends in the check made before the analysis.
TEST(SecondOrderProgram, RefusesACombinationItCannotAnalyse) {
    const AnalysedProject project({{1.4f, 1.7f, 0, 0, 0, 0}});
    RunOptions o;
    o.combinations = {7};
    const Said said = run_program(project, o);
    // The number is written out because the program's constant for it is local to its own source
    // file.
    EXPECT_EQ(said.status, 2);
    // Even the head line is missing, as it is printed only after the analysis and the save.
    EXPECT_TRUE(said.out.empty());
    ASSERT_EQ(said.err.size(), 1u);
    EXPECT_EQ(said.err[0], "KALDEXSO: C7 is not a load combination of ENVELOPE.INF");
}

// The result is filled in by hand, so the wording and rounding are tested without an analysis.
TEST(SummaryLines, OneLinePerCombinationAsTheUserReadsIt) {
    CombinationResult r;
    r.name = "C2";
    r.iterations = 5;
    // Both sways are negative to show that the printed ones carry no sign.
    r.sway = -0.0182;
    r.first_sway = -0.0161;
    r.moment_ratio = 1.13;
    r.critical_load_factor = 8.7;
    r.amplified = {{7, 1.52}};
    const std::vector<std::string> lines = summary_lines(r, UnitSystem::metric);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "C2  second order in 5 iterations, sway 18.2 mm (first order 16.1), moments up to "
              "1.13 x, critical load factor 8.7");
    EXPECT_EQ(lines[1],
              "C2  member 7: moments 1.52 x first order, beyond the 1.4 of ACI 318-19 6.2.6");
    // The same sways in feet: 0.0182 / 0.3048 is 0.0597 ft, times 12 is 0.7165 in, and three
    // significant digits give 0.717.
    r.sway = 0.0182 / 0.3048;  // ft
    r.first_sway = 0.0161 / 0.3048;
    r.critical_load_factor.reset();
    r.amplified.clear();
    EXPECT_EQ(summary_lines(r, UnitSystem::english)[0],
              "C2  second order in 5 iterations, sway 0.717 in (first order 0.634), moments up "
              "to 1.13 x, critical load factor none");
    // The iterations, sways and ratio set above are still in r; the single line expected shows
    // that a fault hides them.
    r.fault = "no convergence in 100 iterations";
    EXPECT_EQ(summary_lines(r, UnitSystem::metric),
              std::vector<std::string>{"C2  no second order: no convergence in 100 iterations"});
}

}  // namespace
}  // namespace kaldex::second_order
