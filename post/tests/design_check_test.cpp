// The check of the envelope report's design values: on the example frame with 5000 kg at the
// middle of the 6 m beam the report's values are those KALDEXEN prints, the exact ones are
// statics, and the moment and shear under the point load are listed as short.
#include "post/design_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "analysis/analysis_programs.h"
#include "common/envelope_files.h"
#include "common/files.h"
#include "common/printer.h"
#include "common/project_files.h"
#include "envelope/envelope_design.h"
#include "envelope/load_integration.h"
#include "fixtures/null_console.h"
#include "post/project_stations.h"

namespace kaldex::post {
namespace {

namespace fs = std::filesystem;

class PointLoadAtMidSpan : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("kaldex-design-" + std::to_string(rd()));
        fs::create_directories(root_);
        fs::copy(fs::path(KALDEX_SOURCE_DIR) / "menu/example/B", root_ / "B",
                 fs::copy_options::recursive);
        std::ofstream(root_ / "KALDEX.INF", std::ios::binary) << delivered_config('B', 1);
        file_.emplace(ConfigFile::load(root_));
        for (int c = 0; c < 3; ++c)
            file_->write_record(record::kAnalysisCase1 + c, small_int_record(1));
        cfg_ = startup(root_, *file_);
        // The live load of the 6 m beam (member 4) becomes 5000 kg at its middle.
        const ProjectFile live = load_file(cfg_, 2);
        LoadFile lf = *read_load_file(live, false, 6, 5);
        ASSERT_EQ(lf.records.at(0).members, std::vector<int>{4});
        lf.records[0].distributed.clear();
        lf.records[0].points = {{3.0f, 5000}};
        write_load_file(live, lf, false);
        write_envelope_record(cfg_, 1, {210, 4200, 5, 0, 0, 0});
        const EnvelopeRecord combinations[] = {{1.4f, 1.7f, 0, 0, 0, 0},
                                               {1.05f, 1.275f, 1.275f, 0, 0, 0},
                                               {1.05f, 1.275f, -1.275f, 0, 0, 0},
                                               {0.9f, 0, 1.3f, 0, 0, 0},
                                               {0.9f, 0, -1.3f, 0, 0, 0}};
        for (int n = 0; n < 5; ++n) write_envelope_record(cfg_, n + 2, combinations[n]);
        run(analysis::stiffness_matrix_program);
        run(analysis::fixed_end_actions_program);
        run(analysis::displacements_program);
        run(analysis::end_actions_program);
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string run(ProgramFunction program) {
        NullConsole console;
        CapturePrinter printer;
        Environment env{cfg_, *file_, console, printer, {}};
        program(env);
        return printer.out;
    }
    // A row ("Mu+", "Vu", ...) of member m's block in the printed envelope report.
    std::vector<float> printed_row(const std::string& report, int m, const std::string& row) {
        std::istringstream in(report.substr(
            report.find("MEMBER #:" + std::string(m < 10 ? "  " : " ") + std::to_string(m))));
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind(row + " ", 0) != 0) continue;
            std::istringstream values(line.substr(row.size()));
            std::vector<float> out;
            for (float v; values >> v;) out.push_back(v);
            return out;
        }
        return {};
    }
    fs::path root_;
    std::optional<ConfigFile> file_;
    Config cfg_;
};

const DesignShortfall* find(const std::vector<DesignShortfall>& all, int m, int s, DesignValue v) {
    for (const DesignShortfall& d : all) {
        if (d.member == m && d.station == s && d.value == v) return &d;
    }
    return nullptr;
}

TEST_F(PointLoadAtMidSpan, TheReportsValuesAreThePrintedOnesAndFallShortOfStatics) {
    const std::vector<DesignShortfall> found = design_check(read_project_results(cfg_));
    run(envelope::load_integration);
    const std::string report = run(envelope::envelope_design);
    const std::vector<float> printed = printed_row(report, 4, "Mu+");
    ASSERT_EQ(printed.size(), 9u) << report;

    const DesignShortfall* moment = find(found, 4, 5, DesignValue::positive_moment);
    ASSERT_NE(moment, nullptr);
    EXPECT_EQ(moment->x, 3.0f);
    EXPECT_NEAR(moment->report, printed[4], 0.5);
    EXPECT_EQ(moment->combination, 1);
    // 1.7 * 5000 / 2 * 6 / 16: half the load lumped a sixteenth of the span away (the 1593 kg*m
    // between the printed 15066 and the 16659 of statics in the report's known case).
    EXPECT_NEAR(moment->exact - moment->report, 1593.75, 1);
    EXPECT_NEAR(moment->percent, 100 * (moment->exact - moment->report) / moment->member_largest,
                1e-3);

    // The report's shear under the load is the average of both sides; the exact envelope takes
    // the larger side.
    const DesignShortfall* shear = find(found, 4, 5, DesignValue::shear);
    ASSERT_NE(shear, nullptr);
    EXPECT_NEAR(shear->report, printed_row(report, 4, "Vu")[4], 0.5);
    EXPECT_NEAR(shear->exact - shear->report, 1.7 * 5000 / 2, 2);

    const DesignCheckSummary summary = design_check_summary(found);
    EXPECT_GE(summary.sections, 2);
    for (const DesignShortfall& d : found) {
        EXPECT_GT(d.percent, 100 * kDesignShortfallTolerance);
        EXPECT_LE(d.percent, summary.largest_percent);
    }
}

TEST(DesignCheckWarning, CountsTheSectionsAndTheWorstShortfall) {
    struct Case {
        DesignCheckSummary summary;
        const char* warning;
    } cases[] = {
        {{0, 0}, ""},
        {{1, 2.24f}, "1 design section below the exact envelope by up to 2.2 % - see the export"},
        {{800 * 9, 100},
         "7200 design sections below the exact envelope by up to 100.0 % - see the "
         "export"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(design_check_warning(c.summary), c.warning);
        // From column 2 of an 80-column screen, at the suite's limits too.
        EXPECT_LE(design_check_warning(c.summary).size(), 79u);
    }
}

TEST_F(PointLoadAtMidSpan, NothingIsListedWithoutCombinationsOrForColumns) {
    // The columns (members 1 to 3) are not beams at a limit angle of 0.
    for (const DesignShortfall& d : design_check(read_project_results(cfg_))) {
        EXPECT_GE(d.member, 4);
    }
    for (int n = 2; n <= 6; ++n) write_envelope_record(cfg_, n, {});
    EXPECT_TRUE(design_check(read_project_results(cfg_)).empty());
}

}  // namespace
}  // namespace kaldex::post
