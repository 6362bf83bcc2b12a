// The previous complete results of a project stay in place, readable, until the chain's last
// step puts every flagged case's new results in place at once: a step that finds a value it
// cannot store stops naming the input at fault, and what a stopped run staged is never taken
// for the results of another.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "analysis/analysis_programs.h"
#include "analysis/tests/chain_fixture.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/load_cases.h"
#include "common/project_results.h"

namespace kaldex::test {

using namespace analysis;
namespace {

const std::map<std::string, ProgramFunction> kSteps = {{"KALDEXMX", stiffness_matrix_program},
                                                       {"KALDEX06", fixed_end_actions_program},
                                                       {"KALDEX07", displacements_program},
                                                       {"KALDEX08", end_actions_program}};

// The result files of every case, by name.
std::map<std::string, std::string> results_of(const ProjectFolder& f) {
    std::map<std::string, std::string> out;
    for (int c = 1; c <= kCases; ++c) {
        for (const char* suffix : {"EMPO.DAT", "SOLU.DAT"}) {
            const std::string name = std::string("B/") + kCaseCodes[c] + suffix;
            out[name] = f.read(name);
        }
    }
    return out;
}

// Runs the chain from `first` up to `last`, or until a step stops with a DataError; returns
// the program that stopped and its message ("" when none did).
struct Stop {
    std::string program, message;
};
Stop run_steps(const ProjectFolder& folder, std::string first, const std::string& last) {
    for (std::string step = first; kSteps.count(step);) {
        try {
            const std::string next = run_program_fn(kSteps.at(step), folder).next;
            if (step == last) break;
            step = next;
        } catch (const DataError& e) {
            return {step, e.what()};
        }
    }
    return {};
}

void replace_once(ProjectFolder& f, const std::string& file, const std::string& from,
                  const std::string& to) {
    std::string t = f.read(file);
    const std::size_t at = t.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    f.write(file, t.replace(at, from.size(), to));
}

// The portal analysed once: complete results of every case.
void analysed_portal(ProjectFolder& folder) {
    copy_portal(folder, PortalCopy::whole_project);
    ASSERT_EQ(run_steps(folder, "KALDEXMX", "KALDEX08").program, "");
}

TEST(PreviousResults, StayInPlaceUntilTheLastStepReplacesThemAllAtOnce) {
    ProjectFolder folder;
    analysed_portal(folder);
    const auto previous = results_of(folder);
    // New loads for the dead-load case; the others are worked again from the same loads.
    replace_once(folder, "B/DEADLOAD.DAT", " -2000 ", " -2500 ");
    ASSERT_EQ(run_steps(folder, "KALDEXMX", "KALDEX07").program, "");
    EXPECT_EQ(results_of(folder), previous);
    EXPECT_EQ(read_project_results(folder.config()).cases.size(), 6u) << "all still readable";

    ASSERT_EQ(run_steps(folder, "KALDEX08", "KALDEX08").program, "");
    const auto now = results_of(folder);
    for (const auto& [name, bytes] : now) {
        EXPECT_EQ(bytes == previous.at(name), name.rfind("B/DEAD", 0) != 0) << name;
    }
}

TEST(PreviousResults, AValueThatCannotBeStoredStopsTheStepThatWorksItOutNamingItsInput) {
    struct Case {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        const char* program;
        const char* message;  // the start of it
    };
    const Case cases[] = {
        {"a joint load beyond the binary range", "B/DEADLOAD.DAT", " -2000 ", " -3E38 ", "KALDEX06",
         "B:DEADLOAD.DAT: a load of -3E+38 gives results that cannot be stored"},
        {"a point load beyond it", "B/LIVELOAD.DAT", " 2500 ", " 3E38 ", "KALDEX06",
         "B:LIVELOAD.DAT: a load of 3E+38 gives results that cannot be stored"},
        {"a joint load whose support moments pass the range", "B/SISMLOAD.DAT", " 2  4000 ",
         " 2  1.6E38 ", "KALDEX08",
         "B:SISMLOAD.DAT: a load of 1.6E+38 gives results that cannot be stored"},
        {"a tiny modulus of elasticity", "B/GEOMETRY.DAT", " 250000 ", " 1E-38 ", "KALDEX07",
         "B:GEOMETRY.DAT: the stiffness of the frame (E = 1E-38) gives DEAD displacements that "
         "cannot be stored"},
        {"a huge one", "B/GEOMETRY.DAT", " 250000 ", " 1E38 ", "KALDEXMX",
         "B:GEOMETRY.DAT: member 1 gives a stiffness that cannot be stored (E = 1E+38, L = 4, "
         "A = 0.12, I = 0.0016)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFolder folder;
        analysed_portal(folder);
        const auto previous = results_of(folder);
        const std::string input = folder.read(c.file);
        replace_once(folder, c.file, c.from, c.to);
        const Stop stop = run_steps(folder, "KALDEXMX", "KALDEX08");
        EXPECT_EQ(stop.program, c.program);
        EXPECT_EQ(stop.message.rfind(c.message, 0), 0u) << stop.message;
        EXPECT_EQ(results_of(folder), previous) << "the previous results are left as they were";
        // Mended, the input gives the previous results again, whatever the stopped run staged.
        folder.write(c.file, input);
        ASSERT_EQ(run_steps(folder, "KALDEXMX", "KALDEX08").program, "");
        EXPECT_EQ(results_of(folder), previous);
    }
}

TEST(PreviousResults, WhatAStoppedRunStagedIsNeverTakenForAnotherRun) {
    struct Case {
        const char* what;
        const char* stopped_after;  // the last step of the stopped run
        std::function<void(ProjectFolder&)> change;
        const char* next;     // the step started by hand after the change
        const char* message;  // how it refuses
    };
    const Case cases[] = {
        {"loads edited before the end-actions", "KALDEX07",
         [](ProjectFolder& f) { replace_once(f, "B/DEADLOAD.DAT", " -2000 ", " -2500 "); },
         "KALDEX08",
         "B:DEADLOAD.DAT: changed since the analysis began; start the analysis again from the "
         "menu"},
        {"loaded members emptied before the displacements", "KALDEX06",
         [](ProjectFolder& f) { f.write("B/WINDPUNT.DAT", ""); }, "KALDEX07",
         "B:WINDPUNT.DAT: changed since the analysis began"},
        {"geometry edited", "KALDEX07",
         [](ProjectFolder& f) { replace_once(f, "B/GEOMETRY.DAT", " 250000 ", " 260000 "); },
         "KALDEX08", "B:GEOMETRY.DAT: changed since the analysis began"},
        {"a case flag cleared", "KALDEX07",
         [](ProjectFolder& f) { f.set_record(82 + 3 - 1, small_int_record(0)); }, "KALDEX08",
         "B:ANALYSIS.STG: the analysis under way is for other load cases; start the analysis "
         "again from the menu"},
        // A staged file that a power cut or a hand changed since it was saved, though it still
        // reads as numbers.
        {"staged displacements changed", "KALDEX07",
         [](ProjectFolder& f) {
             std::string t = f.read("B/DEADSOLU.STG");
             const std::size_t digit = t.find_first_of("12345678");
             ++t[digit];
             f.write("B/DEADSOLU.STG", t);
         },
         "KALDEX08",
         "B:DEADSOLU.STG: damaged (not as the analysis under way staged it); start the analysis "
         "again from the menu"},
        {"staged fixed-end actions cut short", "KALDEX07",
         [](ProjectFolder& f) {
             const std::string t = f.read("B/WINDEMPO.STG");
             f.write("B/WINDEMPO.STG", t.substr(0, t.size() - 3));
         },
         "KALDEX08", "B:WINDEMPO.STG: damaged (not as the analysis under way staged it)"},
        {"staged fixed-end actions lost", "KALDEX06",
         [](ProjectFolder& f) { std::filesystem::remove(f.root() / "B/LIVEEMPO.STG"); }, "KALDEX07",
         "B:LIVEEMPO.STG: damaged (not as the analysis under way staged it)"},
        {"the record of the run lost", "KALDEX06",
         [](ProjectFolder& f) { std::filesystem::remove(f.root() / "B/ANALYSIS.STG"); }, "KALDEX07",
         "B:ANALYSIS.STG: no analysis under way"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFolder folder;
        analysed_portal(folder);
        const auto previous = results_of(folder);
        ASSERT_EQ(run_steps(folder, "KALDEXMX", c.stopped_after).program, "");
        c.change(folder);
        const Stop stop = run_steps(folder, c.next, "KALDEX08");
        EXPECT_EQ(stop.program, c.next);
        EXPECT_EQ(stop.message.rfind(c.message, 0), 0u) << stop.message;
        EXPECT_EQ(results_of(folder), previous);
    }
}

TEST(PreviousResults, ACaseLeftOutOfARunKeepsItsResultsAndNothingStagedOutlivesTheRun) {
    ProjectFolder folder;
    analysed_portal(folder);
    const auto previous = results_of(folder);
    // A run for every case stopped after its displacements, then a run without the wind case:
    // the wind case's staged files are removed, its results kept as they were.
    replace_once(folder, "B/WINDLOAD.DAT", " 3000 ", " 3500 ");
    ASSERT_EQ(run_steps(folder, "KALDEXMX", "KALDEX07").program, "");
    ASSERT_TRUE(folder.exists("B/WINDSOLU.STG"));
    folder.set_record(82 + 3 - 1, small_int_record(0));
    ASSERT_EQ(run_steps(folder, "KALDEXMX", "KALDEX08").program, "");
    EXPECT_EQ(results_of(folder), previous);
    for (const auto& e : std::filesystem::directory_iterator(folder.root() / "B"))
        EXPECT_NE(e.path().extension(), ".STG") << e.path();
}

}  // namespace
}  // namespace kaldex::test
