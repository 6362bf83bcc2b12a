// The analysis chain run as the menu starts it: the portal example against an independent
// solution, the screens, the files it leaves, and the stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "analysis/analysis_programs.h"
#include "analysis/analysis_screen.h"
#include "analysis/displacement_file.h"
#include "analysis/end_actions.h"
#include "analysis/equation_table.h"
#include "analysis/staged_results.h"
#include "analysis/tests/chain_fixture.h"
#include "analysis/tests/in_memory_analysis.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/geometry.h"
#include "common/loads.h"
#include "common/numfmt.h"
#include "common/results.h"

namespace kaldex::test {

using namespace analysis;
namespace {

// Largest magnitude of some columns of a table of expected values.
double largest(const std::vector<std::vector<Expected>>& rows, std::initializer_list<int> columns) {
    double m = 0;
    for (const auto& r : rows) {
        for (int c : columns) m = std::max(m, std::fabs(r.at(static_cast<std::size_t>(c)).value));
    }
    return m;
}

// Spacing of single-precision values at v.
double float_spacing(float v) {
    return std::nextafter(std::fabs(v), std::numeric_limits<float>::infinity()) - std::fabs(v);
}

TEST(PortalExample, ChainMatchesTheIndependentSolution) {
    ProjectFolder folder;
    copy_portal(folder, PortalCopy::whole_project);
    const std::vector<ProgramRun> runs = run_chain(folder);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs.back().next, "MENU");

    const Config cfg = folder.config();
    const auto expected = portal_expected();
    ASSERT_EQ(expected.size(), 6u);
    for (int c = 1; c <= kCases; ++c) {
        SCOPED_TRACE(kCaseCodes[c]);
        const ExpectedCase& e = expected.at(kCaseCodes[c]);
        const auto r = read_results_file(case_file(cfg, c, "SOLU.DAT"), 4, 3);
        const auto fe = read_fixed_end_file(case_file(cfg, c, "EMPO.DAT"), 4, 3);
        ASSERT_TRUE(r && fe);
        // About 1e-4 of the largest magnitude of each quantity (translations, rotations,
        // forces, moments), widened by the print resolution of the expected value. An end-action
        // is FE + S: where the two nearly cancel (the axial force of the heated beam, about 7 out
        // of 112500) single precision resolves it only to the float spacing at FE.
        const double translation = largest(e.joints, {0, 1}), rotation = largest(e.joints, {2});
        const double force =
            std::max(largest(e.members, {0, 1, 3, 4}), largest(e.reactions, {0, 1}));
        const double moment = std::max(largest(e.members, {2, 5}), largest(e.reactions, {2}));
        for (std::size_t j = 0; j < 4; ++j) {
            for (std::size_t k = 0; k < 3; ++k) {
                const Expected& d = e.joints[j][k];
                EXPECT_NEAR(r->joints[j][k], d.value,
                            1e-4 * (k < 2 ? translation : rotation) + d.half_unit)
                    << "joint " << j + 1 << " value " << k + 1;
                const Expected& q = e.reactions[j][k];
                EXPECT_NEAR(r->reactions[j][k], q.value,
                            1e-4 * (k < 2 ? force : moment) + q.half_unit)
                    << "reaction " << j + 1 << " value " << k + 1;
            }
        }
        for (std::size_t m = 0; m < 3; ++m) {
            for (std::size_t k = 0; k < 6; ++k) {
                const Expected& a = e.members[m][k];
                const double tol = 1e-4 * (k % 3 == 2 ? moment : force) + a.half_unit +
                                   float_spacing(fe->fixed_end[m][k]);
                EXPECT_NEAR(r->members[m][k], a.value, tol)
                    << "member " << m + 1 << " value " << k + 1;
            }
        }
    }
}

// The line of a screen that contains the text ("" when none).
std::string line_with(const std::string& screen, const std::string& text) {
    std::size_t at = screen.find(text);
    if (at == std::string::npos) return "";
    const std::size_t start = screen.rfind('\n', at);
    const std::size_t stop = screen.find('\n', at);
    return screen.substr(start == std::string::npos ? 0 : start + 1,
                         stop == std::string::npos
                             ? std::string::npos
                             : stop - (start == std::string::npos ? 0 : start + 1));
}

TEST(AnalysisScreens, TheChainShowsItsProgressInPlaceAndHandsOverWithoutAQuestion) {
    ProjectFolder folder;
    copy_portal(folder, PortalCopy::whole_project);
    const std::vector<ProgramRun> runs = run_chain(folder);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].next, "KALDEX06");
    EXPECT_EQ(runs[1].next, "KALDEX07");
    EXPECT_EQ(runs[2].next, "KALDEX08");
    EXPECT_EQ(runs[3].next, "MENU");

    const std::string& mx = runs[0].screen;
    EXPECT_NE(mx.find("    *** MATRIX GENERATION AND FACTORIZATION OF PLANE FRAMED STRUCTURES ***"),
              std::string::npos);
    EXPECT_NE(mx.find("\nGenerating Stiffness Matrix 3 ---> 3\n"), std::string::npos);
    EXPECT_NE(mx.find("\nProcessing Band Matrix 6 ---> 6\n\nStoring Band Matrix"),
              std::string::npos);
    // The counters count in place: one line each, only the last count standing.
    EXPECT_EQ(mx.find("Generating Stiffness Matrix 1 "), std::string::npos);
    EXPECT_EQ(mx.find("Accessing Virtual Memory"), std::string::npos);  // the frame fits

    // Fixed-end actions: a member counter per loaded case; the seismic case has joint loads
    // only, so its case line stays as it is.
    const std::string temp = line_with(runs[1].screen, "CASE : [ TEMPERATURE ]");
    EXPECT_EQ(temp.substr(38), "Member  3 ---> 3");
    EXPECT_EQ(line_with(runs[1].screen, "CASE : [ SEISMIC LOAD]"), "CASE : [ SEISMIC LOAD]");
    EXPECT_EQ(line_with(runs[3].screen, "CASE : [  EARTH LOAD ]").substr(38), "Member  3 ---> 3");
    EXPECT_NE(runs[3].screen.find("Transferring from DISK to RAM"), std::string::npos);
    EXPECT_NE(
        runs[2].screen.find("*** CALCULATION OF DISPLACEMENTS OF PLANE FRAMED STRUCTURES ***"),
        std::string::npos);
    for (const ProgramRun& r : runs) EXPECT_EQ(r.bells, 0);
}

// The portal, analysed once, with a change: what each program shows on the case lines, and
// what becomes of the case's results: new ones, emptied (flagged without loads to work), or
// the previous ones kept (not flagged).
TEST(CaseSelection, FlagsThermalCoefficientAndCasesNotEntered) {
    enum class Results { new_ones, emptied, previous_kept };
    struct Case {
        const char* what;
        std::function<void(ProjectFolder&)> change;
        int case_index;
        const char* message;  // on the case line of the three case programs; "" when not shown
        Results results;
        int bells_06;
    };
    const Case cases[] = {
        {"case flag cleared",
         [](ProjectFolder& f) { f.set_record(82 + 2 - 1, small_int_record(0)); }, 2, "",
         Results::previous_kept, 0},
        {"case flag holding 2 counts as set",
         [](ProjectFolder& f) { f.set_record(82 + 2 - 1, small_int_record(2)); }, 2, nullptr,
         Results::new_ones, 0},
        {"thermal coefficient zero",
         [](ProjectFolder& f) {
             std::string g = f.read("B/GEOMETRY.DAT");
             g.replace(g.find(" 1E-05 "), 7, " 0 ");
             f.write("B/GEOMETRY.DAT", g);
         },
         5, "THERMAL COEFFICIENT IS ZERO", Results::emptied, 1},
        {"case not entered",
         [](ProjectFolder& f) {
             f.write("B/LIVELOAD.DAT", "");
             std::filesystem::remove(f.root() / "B" / "LIVEPUNT.DAT");
         },
         2, "DOESN'T EXIST", Results::emptied, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFolder folder;
        copy_portal(folder, PortalCopy::whole_project);
        // The loads of the previous analysis were half as large, so its results differ.
        const std::string load = std::string("B/") + kCaseCodes[c.case_index] + "LOAD.DAT";
        const std::string loads = folder.read(load);
        LoadFile half = *read_load_file(case_file(folder.config(), c.case_index, "LOAD.DAT"),
                                        c.case_index == kTemperatureCase, 4, 3);
        for (JointLoad& j : half.joints) j.v /= 2;
        for (LoadGroupRecord& r : half.records) {
            r.thermal.tu /= 2;
            for (DistributedLoad& d : r.distributed) d.w1 /= 2;
            for (PointLoad& p : r.points) p.value /= 2;
        }
        write_load_file(case_file(folder.config(), c.case_index, "LOAD.DAT"), half,
                        c.case_index == kTemperatureCase);
        run_chain(folder);
        folder.write(load, loads);
        const std::string empo = std::string("B/") + kCaseCodes[c.case_index] + "EMPO.DAT";
        const std::string solu = std::string("B/") + kCaseCodes[c.case_index] + "SOLU.DAT";
        const std::string previous_empo = folder.read(empo), previous_solu = folder.read(solu);
        ASSERT_FALSE(previous_empo.empty() || previous_solu.empty());

        c.change(folder);
        const std::vector<ProgramRun> runs = run_chain(folder);
        ASSERT_EQ(runs.size(), 4u);
        EXPECT_EQ(runs[3].next, "MENU");
        EXPECT_EQ(runs[1].bells, c.bells_06);
        const std::string heading = std::string("CASE : ") + case_title(c.case_index);
        for (int p = 1; p <= 3; ++p) {
            const std::string line = line_with(runs[static_cast<std::size_t>(p)].screen, heading);
            if (c.message == nullptr) {
                EXPECT_FALSE(line.empty());
            } else if (*c.message == '\0') {
                EXPECT_TRUE(line.empty()) << "program " << p << ": " << line;
            } else {
                EXPECT_EQ(line.substr(std::min<std::size_t>(38, line.size())), c.message)
                    << "program " << p;
            }
        }
        const bool kept = c.results == Results::previous_kept;
        EXPECT_EQ(folder.read(empo).empty(), c.results == Results::emptied);
        EXPECT_EQ(folder.read(solu).empty(), c.results == Results::emptied);
        EXPECT_EQ(folder.read(empo) == previous_empo, kept);
        EXPECT_EQ(folder.read(solu) == previous_solu, kept);
        // The other cases go on regardless.
        const Config cfg = folder.config();
        EXPECT_TRUE(read_results_file(case_file(cfg, c.case_index == 4 ? 3 : 4, "SOLU.DAT"), 4, 3)
                        .has_value());
        // Nothing staged is left once the chain has ended.
        for (const auto& e : std::filesystem::directory_iterator(folder.root() / "B"))
            EXPECT_NE(e.path().extension(), ".STG") << e.path();
    }
}

TEST(MatrixGeneration, ASingularMatrixStopsTheChainWithoutTheEquationTable) {
    // A joint whose members are all pinned at it has a free rotation without stiffness: at
    // the first equation (joint 1) or at a later one (joint 2).
    struct Case {
        const char* what;
        std::vector<Restraint> restraints;
        bool progress_shown;
    };
    const Case cases[] = {{"first equation", {{1, {1, 1, 0}}, {3, {1, 1, 1}}}, false},
                          {"later equation", {{1, {1, 1, 1}}, {3, {1, 1, 1}}}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFolder folder;
        const Config cfg = folder.config();
        const bool at_first = !c.progress_shown;
        const Geometry g = small_frame({{0, 0}, {4, 0}, {8, 0}},
                                       {{1, 2, 0.1f, 0.001f, at_first ? 1 : 0, at_first ? 0 : 1},
                                        {2, 3, 0.1f, 0.001f, at_first ? 0 : 1, 0}},
                                       c.restraints);
        write_geometry(project_file(cfg, "GEOMETRY.DAT"), g);
        empty_file(project_file(cfg, "VECINDEX.DAT"));
        const ProgramRun r = run_program_fn(stiffness_matrix_program, folder);
        EXPECT_EQ(r.next, "");
        const std::string line = line_with(r.screen, "SINGULAR MATRIX  *** VERIFY GEOMETRY ***");
        EXPECT_EQ(line, "SINGULAR MATRIX  *** VERIFY GEOMETRY ***");
        // A failure at a later row stands over that row's progress line.
        EXPECT_EQ(r.transcript.find("Processing Band Matrix") != std::string::npos,
                  c.progress_shown);
        EXPECT_EQ(r.screen.find("Processing Band Matrix"), std::string::npos);
        EXPECT_EQ(r.screen.find("Storing Band Matrix"), std::string::npos);
        EXPECT_TRUE(empty_or_missing(project_file(cfg, "VECINDEX.DAT")));
    }
}

TEST(MatrixGeneration, AHalfBandwidthAbove99StopsBeforeGenerating) {
    ProjectFolder folder;
    const Config cfg = folder.config();
    std::vector<Joint> joints;
    std::vector<SmallMember> members;
    for (int j = 0; j < 35; ++j) joints.push_back({static_cast<float>(j), 0});
    for (int j = 1; j < 35; ++j) members.push_back({j, j + 1, 0.1f, 0.001f});
    members.push_back({1, 34, 0.1f, 0.001f});  // end joints 33 apart: NB = 102
    write_geometry(project_file(cfg, "GEOMETRY.DAT"),
                   small_frame(joints, members, {{1, {1, 1, 1}}}));
    try {
        run_program_fn(stiffness_matrix_program, folder);
        FAIL() << "no stop";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("B:GEOMETRY.DAT: half-bandwidth 102 is above 99"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(folder.exists("B/BANDFACT.DAT"));
}

TEST(AnalysisFiles, MissingOrDamagedInputsStopWithTheFileNamed) {
    struct Case {
        const char* what;
        std::function<void(ProjectFolder&)> change;
        ProgramFunction program;
        const char* message;
    };
    const Case cases[] = {
        {"equation table missing",
         [](ProjectFolder& f) { std::filesystem::remove(f.root() / "B/VECINDEX.DAT"); },
         fixed_end_actions_program, "B:VECINDEX.DAT: file not found"},
        {"equation table empty", [](ProjectFolder& f) { f.write("B/VECINDEX.DAT", ""); },
         displacements_program, "B:VECINDEX.DAT: empty"},
        {"factor missing",
         [](ProjectFolder& f) { std::filesystem::remove(f.root() / "B/BANDFACT.DAT"); },
         displacements_program, "B:BANDFACT.DAT: file not found"},
        {"factor short", [](ProjectFolder& f) { f.write("B/BANDFACT.DAT", std::string(72, '\0')); },
         displacements_program, "B:BANDFACT.DAT: damaged file (not as the analysis saved it)"},
        {"factor long",
         [](ProjectFolder& f) { f.write("B/BANDFACT.DAT", f.read("B/BANDFACT.DAT") + "\1"); },
         displacements_program, "B:BANDFACT.DAT: damaged file (not as the analysis saved it)"},
        // Running the end-action program twice: the run it ended is over.
        {"end-actions already stored", [](ProjectFolder&) {}, end_actions_program,
         "B:ANALYSIS.STG: no analysis under way; start the analysis again from the menu"},
        {"displacements not worked out", [](ProjectFolder&) {}, displacements_program,
         "B:ANALYSIS.STG: no analysis under way"},
        // A load file and its point file that disagree are damage, not a case without loads.
        {"empty point file", [](ProjectFolder& f) { f.write("B/DEADPUNT.DAT", ""); },
         fixed_end_actions_program, "B:DEADLOAD.DAT and B:DEADPUNT.DAT disagree: "},
        {"missing load file",
         [](ProjectFolder& f) { std::filesystem::remove(f.root() / "B" / "DEADLOAD.DAT"); },
         fixed_end_actions_program, "B:DEADLOAD.DAT and B:DEADPUNT.DAT disagree: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFolder folder;
        copy_portal(folder, PortalCopy::whole_project);
        run_chain(folder);
        const std::string final_form = folder.read("B/DEADSOLU.DAT");
        c.change(folder);
        try {
            run_program_fn(c.program, folder);
            FAIL() << "no stop";
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        EXPECT_EQ(folder.read("B/DEADSOLU.DAT"), final_form) << "nothing overwritten";
    }
}

TEST(AnalysisFiles, AFailedWriteStopsTheChain) {
    // A file cannot be written where a folder of its name stands: the staged fixed-end actions
    // (KALDEX06) or the final EMPO.DAT (KALDEX08).
    for (const char* blocked : {"B/DEADEMPO.STG", "B/DEADEMPO.DAT"}) {
        SCOPED_TRACE(blocked);
        ProjectFolder folder;
        copy_portal(folder, PortalCopy::whole_project);
        std::filesystem::remove(folder.root() / blocked);
        folder.write(std::string(blocked) + "/keep", "x");
        ProgramFunction step = stiffness_matrix_program;
        for (;;) {
            std::string next;
            try {
                next = run_program_fn(step, folder).next;
            } catch (const WriteError&) {
                EXPECT_EQ(step, std::string_view(blocked).ends_with(".STG")
                                    ? fixed_end_actions_program
                                    : end_actions_program);
                break;
            }
            ASSERT_NE(next, "MENU") << "no stop";
            step = next == "KALDEX06"   ? fixed_end_actions_program
                   : next == "KALDEX07" ? displacements_program
                                        : end_actions_program;
        }
    }
}

TEST(AnalysisFiles, AFactorLeftByALargerFrameIsCutToTheRowsOfThisOne) {
    ProjectFolder folder;
    copy_portal(folder, PortalCopy::whole_project);
    folder.write("B/BANDFACT.DAT", std::string(100000, '\x81'));
    const std::vector<ProgramRun> runs = run_chain(folder);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs.back().next, "MENU");
    EXPECT_EQ(folder.read("B/BANDFACT.DAT").size(), 6u * 6 * 4);
}

TEST(AnalysisFiles, LayoutsReadBackToTheValuesComputed) {
    ProjectFolder folder;
    copy_portal(folder, PortalCopy::whole_project);
    const Config cfg = folder.config();
    ASSERT_EQ(run_program_fn(stiffness_matrix_program, folder).next, "KALDEX06");
    // Joints 1 and 4 are fixed: their freedoms are numbered after the six free ones.
    EXPECT_EQ(folder.read("B/VECINDEX.DAT"), " 7  8  9  1  2  3  4  5  6  10  11  12 ");
    const Geometry g = read_geometry(project_file(cfg, "GEOMETRY.DAT"));
    EXPECT_EQ(read_equation_table(project_file(cfg, "VECINDEX.DAT"), 4), equation_numbers(g));

    // BANDFACT.DAT: NF records of NB values, the factor of the whole band in memory, zeros
    // at the offsets past column NF.
    const std::string band = folder.read("B/BANDFACT.DAT");
    ASSERT_EQ(band.size(), 6u * 6 * 4);
    std::array<std::optional<LoadFile>, 7> loads;
    for (int c = 1; c <= kCases; ++c) {
        loads[c] = read_load_file(case_file(cfg, c, "LOAD.DAT"), c == kTemperatureCase, 4, 3);
    }
    const InMemoryAnalysis ref = analyse_in_memory(g, 10000, loads);
    for (std::size_t v = 0; v < ref.factor.size(); ++v) {
        const float stored =
            float_from_mbf(reinterpret_cast<const std::uint8_t*>(band.data()) + 4 * v);
        EXPECT_EQ(stored, ref.factor[v]) << "value " << v;
        if (static_cast<long>(v / 6) + static_cast<long>(v % 6) >= 6) {
            EXPECT_EQ(stored, 0.0f) << "past column NF";
        }
    }

    ASSERT_EQ(run_program_fn(fixed_end_actions_program, folder).next, "KALDEX07");
    ASSERT_EQ(run_program_fn(displacements_program, folder).next, "KALDEX08");
    std::vector<std::vector<float>> x(kCases + 1);
    std::vector<std::vector<SixValues>> fe(kCases + 1);
    std::vector<std::string> empo_text(kCases + 1);
    for (int c = 1; c <= kCases; ++c) {
        SCOPED_TRACE(kCaseCodes[c]);
        // EMPO.DAT: one line, 3 NJ + 6 NM values, the load vector in equation order and the
        // fixed-end actions, as computed (to the seven digits of the text form).
        // Staged until the last step puts it in place.
        const std::string empo = folder.read(std::string("B/") + kCaseCodes[c] + "EMPO.STG");
        EXPECT_EQ(empo.find('\n'), std::string::npos);
        EXPECT_EQ(folder.read(std::string("B/") + kCaseCodes[c] + "EMPO.DAT"), "");
        const auto e = read_fixed_end_file(staged_fixed_end_file(cfg, c), 4, 3);
        ASSERT_TRUE(e.has_value());
        const std::vector<float> lv = in_equation_order(ref.cases[c]->actions.load, ref.equation);
        for (std::size_t k = 0; k < lv.size(); ++k) EXPECT_FLOAT_EQ(e->load_vector[k], lv[k]);
        for (std::size_t m = 0; m < 3; ++m) {
            for (int k = 0; k < 6; ++k)
                EXPECT_FLOAT_EQ(e->fixed_end[m][k], ref.cases[c]->actions.fixed_end[m][k]);
        }
        // The text form of the displacements, staged: 3 NJ values, the restrained ones zero.
        EXPECT_EQ(folder.read(std::string("B/") + kCaseCodes[c] + "SOLU.DAT"), "");
        const auto text = read_displacement_text(staged_displacement_file(cfg, c), 4);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(std::count(text->begin() + 6, text->end(), 0.0f), 6);
        x[c] = *text;
        fe[c] = e->fixed_end;
        empo_text[c] = empo;
    }
    ASSERT_EQ(run_program_fn(end_actions_program, folder).next, "MENU");
    for (int c = 1; c <= kCases; ++c) {
        SCOPED_TRACE(kCaseCodes[c]);
        // EMPO.DAT as staged; the final form of SOLU.DAT: 2 NJ + NM records of six values,
        // decoding to the end-actions and reactions of the displacements and fixed-end actions
        // the program read.
        EXPECT_EQ(folder.read(std::string("B/") + kCaseCodes[c] + "EMPO.DAT"), empo_text[c]);
        EXPECT_EQ(folder.read(std::string("B/") + kCaseCodes[c] + "SOLU.DAT").size(),
                  (2u * 4 + 3) * 24);
        const auto r = read_results_file(case_file(cfg, c, "SOLU.DAT"), 4, 3);
        const auto joints =
            read_load_file(case_file(cfg, c, "LOAD.DAT"), c == kTemperatureCase, 4, 3)->joints;
        const ResultsFile want = case_results(g, g.e * 10000, x[c], joints, fe[c]);
        EXPECT_EQ(r->joints, want.joints);
        EXPECT_EQ(r->members, want.members);
        EXPECT_EQ(r->reactions, want.reactions);
    }
}

}  // namespace
}  // namespace kaldex::test
