// The export of a hand-worked beam byte for byte, the units in the headings, and what a failed
// export leaves behind.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "common/content_sum.h"
#include "common/errors.h"
#include "export/csv_units.h"
#include "export/export_program.h"
#include "export/import_map.h"
#include "export/tables.h"
#include "testkit/test_data.h"

namespace kaldex::exporting {
namespace {

namespace fs = std::filesystem;

using test::file_bytes;

// A copy of the beam of export/testdata in a folder of its own.
class BeamExport : public ::testing::Test {
  protected:
    // The random suffix gives each test its own root, so tests running side by side do not meet in
    // one folder.
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("kaldex-export-" + std::to_string(rd()));
        fs::copy(testdata() / "beam", root_, fs::copy_options::recursive);
        // The expected files are read from the source tree instead, and the copy keeps just the
        // project.
        fs::remove_all(root_ / "expected");
    }
    void TearDown() override { fs::remove_all(root_); }
    static fs::path testdata() { return fs::path(KALDEX_SOURCE_DIR) / "export/testdata"; }
    Config config() const { return startup(root_); }
    fs::path export_csv(std::ostream& notes) { return export_project(config(), {}, notes); }
    fs::path root_;
};

TEST_F(BeamExport, CsvFilesMatchTheHandWorkedBeam) {
    std::ostringstream notes;
    const fs::path folder = export_csv(notes);
    EXPECT_EQ(folder, root_ / "export" / "csv");
    const fs::path expected = testdata() / "beam" / "expected";
    int files = 0;
    for (const auto& e : fs::directory_iterator(expected)) {
        ++files;
        EXPECT_EQ(file_bytes(folder / e.path().filename()), file_bytes(e.path()))
            << e.path().filename();
    }
    // Beside the tables only the writer's hidden record of their names.
    int written = 0;
    for (const auto& e : fs::directory_iterator(folder))
        written += e.path().filename().string().front() != '.';
    EXPECT_EQ(files, written);
    EXPECT_EQ(notes.str(),
              "KALDEXXP: case WIND left out: not analysed\n"
              "KALDEXXP: case SISM left out: not analysed\n"
              "KALDEXXP: case TEMP left out: not analysed\n"
              "KALDEXXP: case EART left out: not analysed\n"
              "KALDEXXP: combination C3 left out: it uses a case without results\n");
}

// A new export replaces the tables of the previous one in its format's folder and nothing else:
// the other format's folder and a file of the user's stay.
TEST_F(BeamExport, EachFormatReplacesOnlyItsOwnFiles) {
    std::ostringstream notes;
    export_project(config(), {Format::json, {}}, notes);
    const fs::path csv = export_csv(notes);
    std::ofstream(csv / "notes.txt") << "the user's";
    std::ofstream(csv / "stations.csv") << "changed by hand";
    export_csv(notes);
    EXPECT_EQ(file_bytes(csv / "notes.txt"), "the user's");
    EXPECT_EQ(file_bytes(csv / "stations.csv"),
              file_bytes(testdata() / "beam" / "expected" / "stations.csv"));
    EXPECT_TRUE(fs::exists(root_ / "export" / "json" / "kaldex.json"));
    for (const fs::path& folder : {root_ / "export", csv}) {
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name.front() != '.' || name == ".KALDEXXP.set") << "scratch left: " << name;
        }
    }
}

// The beam of one member is below the entry screens' counts: the importer could not read it
// back, so the JSON document has no "input", and standard error says why.
TEST_F(BeamExport, AJsonExportWithoutInputSaysWhy) {
    std::ostringstream notes;
    const fs::path json = export_project(config(), {Format::json, {}}, notes);
    EXPECT_EQ(file_bytes(json / "kaldex.json").find("\"input\""), std::string::npos);
    EXPECT_NE(notes.str().find("KALDEXXP: the JSON export has no \"input\": the entry screens "
                               "would refuse the project ("),
              std::string::npos)
        << notes.str();
    EXPECT_NE(notes.str().find("), so kaldex import could not read it back\n"), std::string::npos);
    std::ostringstream csv_notes;
    export_csv(csv_notes);
    EXPECT_EQ(csv_notes.str().find("input"), std::string::npos);
}

// The JSON document stays in the project's units: asked for others, the export says so.
TEST_F(BeamExport, UnitsAskedOfAJsonExportAreSaidNotToApply) {
    for (UnitChoice u : {UnitChoice::si, UnitChoice::us}) {
        std::ostringstream notes;
        export_project(config(), {Format::json, {}, u}, notes);
        const std::string said = std::string("KALDEXXP: --units ") +
                                 (u == UnitChoice::si ? "si" : "us") +
                                 " applies to the CSV tables; the JSON document keeps the "
                                 "project's units, which its \"units\" names\n";
        EXPECT_NE(notes.str().find(said), std::string::npos) << notes.str();
    }
    std::ostringstream project, csv;
    export_project(config(), {Format::json, {}}, project);
    export_project(config(), {Format::csv, {}, UnitChoice::si}, csv);
    EXPECT_EQ(project.str().find("--units"), std::string::npos);
    EXPECT_EQ(csv.str().find("--units"), std::string::npos);
}

// The importer's map, as it writes it for a drawing, gives each joint's drawing place and each
// member's handle while it records the present geometry; of another geometry it is left out.
TEST_F(BeamExport, SourceIdsComeFromACurrentImportMap) {
    const auto map = [&](std::uint64_t sum) {
        char line[40];
        std::snprintf(line, sizeof line, "Geometry sum: %016" PRIx64 "\n", sum);
        std::ofstream(root_ / "IMPORT.MAP") << "Numbering of the frame imported from beam.dxf\n"
                                            << line
                                            << "JOINT  X (drawing)        Y (drawing)\n"
                                               "    1  0                  0                \n"
                                               "    2  6000               0                \n"
                                               "MEMBER  HANDLE\n"
                                               "     1  2A\n";
    };
    map(content_sum(file_bytes(root_ / "B" / "GEOMETRY.DAT")));
    std::ostringstream notes;
    const fs::path csv = export_csv(notes);
    EXPECT_EQ(file_bytes(csv / "source_ids.csv"),
              "item,number,source_id\r\njoint,1,\"0,0\"\r\njoint,2,\"6000,0\"\r\nmember,1,2A\r\n");
    const fs::path json = export_project(config(), {Format::json, {}}, notes);
    EXPECT_NE(file_bytes(json / "kaldex.json").find(R"("source_ids": [
   {"item":"joint","number":1,"source_id":"0,0"},)"),
              std::string::npos);

    map(1);
    notes.str("");
    export_csv(notes);
    EXPECT_FALSE(fs::exists(csv / "source_ids.csv"));
    EXPECT_NE(notes.str().find("KALDEXXP: table source_ids left out: IMPORT.MAP is not of the "
                               "present frame (changed since the import)\n"),
              std::string::npos)
        << notes.str();
}

TEST(ImportMap, ARenumberedModelGivesItsJointNumbersAndTheSameMembers) {
    const std::string text =
        "Joints of the project renumbered from frame.json\nGeometry sum: 00000000000000ff\n"
        "JOINT  IN THE MODEL\n    1      3\n    2      1\n    3      2\n";
    const std::optional<SourceIds> ids = parse_import_map(text, 0xff, 3, 2);
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->joints, (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(ids->members, (std::vector<std::string>{"1", "2"}));
    // A map of other counts, or cut short, is not of this frame.
    EXPECT_FALSE(parse_import_map(text, 0xff, 4, 2));
    EXPECT_FALSE(parse_import_map(text.substr(0, text.size() - 8), 0xff, 3, 2));
    EXPECT_FALSE(parse_import_map(text, 0xfe, 3, 2));
}

TEST_F(BeamExport, DamagedResultsStopTheExportAndKeepThePreviousOne) {
    std::ostringstream notes;
    const fs::path csv = export_csv(notes);
    const std::string before = file_bytes(csv / "stations.csv");
    // The damage follows a good export, because the test needs an earlier result that could be
    // lost.
    fs::resize_file(root_ / "B" / "LIVESOLU.DAT", 50);
    try {
        export_csv(notes);
        // Without this line an export that accepts the damaged file would pass the test unnoticed.
        FAIL() << "no DataError";
    } catch (const DataError& e) {
        // The message has to name the file in the drive form B:NAME, although on disk it lies in
        // the folder B.
        EXPECT_NE(std::string(e.what()).find("B:LIVESOLU.DAT"), std::string::npos) << e.what();
    }
    EXPECT_EQ(file_bytes(csv / "stations.csv"), before);
    int entries = 0;
    for (const auto& e : fs::directory_iterator(root_ / "export")) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "csv");
    }
    // With every name equal to csv, a count of one also rules out an export folder that has
    // vanished.
    EXPECT_EQ(entries, 1);
}

TEST(Headings, UnitsOfBothSystems) {
    struct Row {
        Unit unit;
        const char *metric, *english;
    };
    const Row rows[] = {{Unit::length, "x [m]", "x [ft]"},
                        {Unit::force, "x [kgf]", "x [lb]"},
                        {Unit::moment, "x [kgf*m]", "x [lb*ft]"},
                        {Unit::intensity, "x [kgf/m]", "x [lb/ft]"},
                        {Unit::angle, "x [rad]", "x [rad]"},
                        {Unit::section, "x [cm]", "x [in]"},
                        {Unit::time, "x [s]", "x [s]"},
                        {Unit::mass, "x [kgf*s^2/m]", "x [lb*s^2/ft]"},
                        {Unit::none, "x", "x"}};
    for (const Row& r : rows) {
        EXPECT_EQ(heading({"x", r.unit}, true), r.metric);
        EXPECT_EQ(heading({"x", r.unit}, false), r.english);
    }
}

// The masses of the natural modes in the coherent unit of the chosen force and length: 1 kgf*s^2/m
// is 9.80665 kg, 1 lb*s^2/ft (the slug) 14.5939 kg and 1 slug*ft^2 1.35582 kg*m^2 (NIST SP 811,
// appendix B); the periods stay in seconds.
TEST(Headings, MassesInTheChosenUnits) {
    struct Row {
        UnitSystem project;
        UnitChoice choice;
        Unit unit;
        const char* heading;
        double factor;
    };
    const Row rows[] = {
        {UnitSystem::metric, UnitChoice::project, Unit::mass, "m [kgf*s^2/m]", 1},
        {UnitSystem::metric, UnitChoice::si, Unit::mass, "m [t]", 9.80665e-3},
        {UnitSystem::english, UnitChoice::si, Unit::mass, "m [t]", 14.5939e-3},
        {UnitSystem::english, UnitChoice::us, Unit::mass, "m [kip*s^2/ft]", 1e-3},
        {UnitSystem::metric, UnitChoice::us, Unit::mass, "m [kip*s^2/ft]", 9.80665 / 14593.9},
        {UnitSystem::metric, UnitChoice::si, Unit::mass_root, "m [sqrt(t)]", 0.0990285},
        {UnitSystem::english, UnitChoice::si, Unit::rotational_inertia, "m [t*m^2]", 1.35582e-3},
        {UnitSystem::metric, UnitChoice::si, Unit::time, "m [s]", 1},
        {UnitSystem::english, UnitChoice::us, Unit::frequency, "m [Hz]", 1},
    };
    for (const Row& r : rows) {
        const ColumnUnit u = column_unit({"m", r.unit}, Units(r.project, r.choice));
        EXPECT_EQ(u.heading, r.heading);
        EXPECT_NEAR(u.factor, r.factor, 2e-6 * r.factor) << r.heading;
    }
}

}  // namespace
}  // namespace kaldex::exporting
