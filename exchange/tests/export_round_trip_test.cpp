// The round trip through the real programs: a project analysed and exported as JSON by
// KALDEXXP, the export imported into an empty folder by KALDEXMI; the two projects read back
// to the same model and, analysed, give the same fixed-end actions and results bit for bit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "common/envelope_files.h"
#include "common/load_cases.h"
#include "common/project_files.h"
#include "common/project_settings.h"
#include "exchange/json_model.h"
#include "exchange/project_reader.h"
#include "import_fixture.h"
#include "testkit/test_data.h"

namespace kaldex::test {
namespace {

namespace fs = std::filesystem;

std::string run_in(const fs::path& folder, const std::string& command) {
    fs::path bin = std::getenv("KALDEX_BIN");
    std::string cmd =
        "cd '" + folder.string() + "' && '" + (bin / command).string() + " > round-trip.out 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << command;
    return file_text(folder / "round-trip.out");
}

// The results are compared where the first project's GEOMETRY.DAT was written by the suite: a
// hand-made file may round its derived values (lengths, cosines) otherwise than the importer,
// which computes them afresh as the entry screens do.
void expect_round_trip(ImportFolder& first, bool derived_by_the_suite = true) {
    ImportFolder second(first.config().metric() ? 1 : 2);
    first.analyse();
    run_in(first.root(), "KALDEXXP' --format json");
    fs::path exported = first.root() / "export" / "json" / "kaldex.json";
    ASSERT_TRUE(fs::exists(exported));
    std::string said = run_in(second.root(), "KALDEXMI' '" + exported.string() + "' . --force");
    EXPECT_EQ(model_to_json(read_project_model(second.config())),
              model_to_json(read_project_model(first.config())))
        << said;
    if (!derived_by_the_suite) return;
    second.analyse();
    for (int c = 1; c <= kCases; ++c) {
        for (const char* suffix : {"EMPO.DAT", "SOLU.DAT"}) {
            std::string name = std::string(kCaseCodes[c]) + suffix;
            SCOPED_TRACE(name);
            ASSERT_EQ(fs::exists(second.drive_file(name)), fs::exists(first.drive_file(name)));
            EXPECT_EQ(file_text(second.drive_file(name)), file_text(first.drive_file(name)));
        }
    }
}

TEST(ExportRoundTrip, Portal) {
    ImportFolder first;
    copy_portal(first.folder(), PortalCopy::loads);
    expect_round_trip(first);
}

TEST(ExportRoundTrip, ExampleProject) {
    ImportFolder first;
    copy_example(first.folder());
    expect_round_trip(first);
}

// The whole project in the model file (the worked gable of docs/): the design data and the
// combinations go into ENVELOPE.INF (record 32 cleared: nothing integrated), the member kinds,
// masses and second-order settings into B:SETTINGS.DAT, and the export carries them back into
// the same files.
TEST(ExportRoundTrip, CombinationsDesignDataAndSettings) {
    ImportFolder first;
    ImportRequest rq;
    rq.model = fs::path(KALDEX_SOURCE_DIR) / "docs/gable-frame.json";
    ASSERT_EQ(first.import(rq).error, "");
    const Config cfg = first.config();
    const EnvelopeData d = read_envelope_data(cfg);
    EXPECT_EQ(d.fc, 210);
    EXPECT_EQ(d.limit_angle, 30);
    EXPECT_EQ(d.mode, 'D');
    const std::vector<Combination> c = stored_combinations(cfg);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[1].number, 2);
    EXPECT_FLOAT_EQ(c[1].factors[2], 1.275f);
    EXPECT_EQ(read_envelope_record(cfg, kEnvelopeCaseFlagsRecord), EnvelopeRecord{});
    EXPECT_EQ(fs::file_size(envelope_file(cfg).path), 32u * 24u);
    EXPECT_EQ(read_project_settings(cfg, 4).member_kinds.at(2), MemberKind::beam);

    expect_round_trip(first);
    ImportFolder second;
    run_in(first.root(), "KALDEXXP' --format json");
    run_in(second.root(),
           "KALDEXMI' '" + (first.root() / "export/json/kaldex.json").string() + "' . --force");
    EXPECT_EQ(file_text(envelope_file(second.config()).path), file_text(envelope_file(cfg).path));
    EXPECT_EQ(file_text(settings_file(second.config()).path), file_text(settings_file(cfg).path));
}

// Combinations entered before the design data: record 1 stays zero, and so it comes back.
TEST(ExportRoundTrip, CombinationsWithoutDesignData) {
    nlohmann::json model =
        nlohmann::json::parse(file_text(fs::path(KALDEX_SOURCE_DIR) / "docs/gable-frame.json"));
    model.erase("envelope_design");
    ImportFolder first;
    first.folder().write("m.json", model.dump());
    ImportRequest rq;
    rq.model = first.root() / "m.json";
    ASSERT_EQ(first.import(rq).error, "");
    EXPECT_EQ(read_envelope_record(first.config(), 1), EnvelopeRecord{});
    EXPECT_EQ(stored_combinations(first.config()).size(), 3u);
    expect_round_trip(first);
}

TEST(ExportRoundTrip, FramesOfTheTestData) {
    // Left out: geometry/testdata/extended (a superfluous release, which the importer refuses),
    // the rafters of loads/ and post/ (a date longer than the entry screens take) and
    // export/testdata/beam (one member, below the entry limits: its export has no "input").
    struct Frame {
        const char* folder;
        bool derived_by_the_suite;
    };
    const Frame frames[] = {
        {"exchange/testdata/portal/B", true},      {"geometry/testdata/portal", true},
        {"geometry/testdata/portal_pinned", true}, {"loads/testdata/frame", true},
        {"post/testdata/example/B", true},         {"post/testdata/lframe/B", true},
        {"post/testdata/loadframe/B", false},      {"post/testdata/portal/B", true},
        {"export/testdata/portal/B", true},
    };
    for (const auto& [folder, derived_by_the_suite] : frames) {
        SCOPED_TRACE(folder);
        ImportFolder first;
        for (const fs::directory_entry& e :
             fs::directory_iterator(fs::path(KALDEX_SOURCE_DIR) / folder)) {
            std::string name = e.path().filename().string();
            // The entered files only: the analysis makes the others afresh.
            if (name == "GEOMETRY.DAT" || name.ends_with("LOAD.DAT") || name.ends_with("PUNT.DAT"))
                first.folder().copy_data(std::string(folder) + "/" + name, name);
        }
        expect_round_trip(first, derived_by_the_suite);
    }
}

}  // namespace
}  // namespace kaldex::test
