// KALDEXMI end to end: the portal written by hand as JSON and drawn by hand as DXF becomes the
// project the entry screens would have written, byte for byte; the suite's verifier passes it
// and its analysis agrees with an independent solution; projects read back and imported again
// give the same files and the same results; refused models leave every file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/content_sum.h"
#include "common/files.h"
#include "common/geometry.h"
#include "common/load_cases.h"
#include "common/project_files.h"
#include "common/results.h"
#include "exchange/dxf_reader.h"
#include "exchange/json_model.h"
#include "exchange/project_reader.h"
#include "import_fixture.h"

namespace kaldex::test {
namespace {

// The 26 files a project keeps on its data drive: two for the frame and four for each of the six
// cases. BANDFACT.DAT is not among them; the example files check looks for it separately.
std::vector<std::string> drive_files() {
    std::vector<std::string> names{"GEOMETRY.DAT", "VECINDEX.DAT"};
    for (int c = 1; c <= 6; ++c)
        for (const char* s : {"LOAD.DAT", "PUNT.DAT", "EMPO.DAT", "SOLU.DAT"})
            names.push_back(std::string(kCaseCodes[c]) + s);
    return names;
}

// A request that answers the replace question beforehand. Tests that need a side model, units or
// renumbering add them to what this returns.
ImportRequest request(const std::filesystem::path& model) {
    ImportRequest r;
    r.model = model;
    r.force = true;
    return r;
}

// Compares an imported portal with the example project. Files that hold input must match byte for
// byte, and files that hold results must exist but be empty.
void expect_example_files(const ImportFolder& f) {
    for (const std::string& name : drive_files()) {
        SCOPED_TRACE(name);
        std::filesystem::path example = exchange_data("portal/B/" + name);
        // A missing file ends this helper but not the calling test, which goes on with its own
        // checks.
        ASSERT_TRUE(std::filesystem::exists(f.drive_file(name)));
        // These are filled by the analysis, not by the import. An empty file replaces old results,
        // which would no longer belong to the frame.
        if (name.find("EMPO") != std::string::npos || name.find("SOLU") != std::string::npos ||
            name == "VECINDEX.DAT")
            EXPECT_EQ(std::filesystem::file_size(f.drive_file(name)), 0u);
        else
            EXPECT_EQ(file_text(f.drive_file(name)), file_text(example));
    }
    EXPECT_FALSE(std::filesystem::exists(f.drive_file("BANDFACT.DAT")));
}

TEST(ModelImport, PortalJsonGivesTheFilesOfTheEntryScreens) {
    ImportFolder f;
    // Leftovers of an earlier project, planted so that the checks below can tell whether the
    // import removes them.
    f.folder().write("B/BANDFACT.DAT", "old");
    f.folder().write("EQUIV.DAT", "old station loads");
    ImportRun r = f.import(request(exchange_data("portal.json")));
    ASSERT_EQ(r.error, "");
    expect_example_files(f);
    EXPECT_FALSE(std::filesystem::exists(f.root() / "EQUIV.DAT"));  // the old frame's
    EXPECT_NE(r.screen.find("4 joints, 3 members, 2 sections, 2 supports, 6 load cases"),
              std::string::npos)
        << r.screen;
}

TEST(ModelImport, PortalDrawingWithSideModelGivesTheSameFiles) {
    ImportFolder f;
    ImportRequest rq = request(exchange_data("portal_by_hand.dxf"));
    // A complete model can serve as the side file. The frame is taken from the drawing, and the
    // result must be the same files as the import of portal.json alone gives.
    rq.side_model = exchange_data("portal.json");
    ImportRun r = f.import(rq);
    ASSERT_EQ(r.error, "");
    expect_example_files(f);
    std::string map = file_text(f.root() / kNumberingMapName);
    // The map shows the drawing's own coordinates, here millimetres, so that a user can find
    // project joint 4 in the CAD program.
    EXPECT_NE(map.find("    4  6000               0"), std::string::npos) << map;
    EXPECT_NE(map.find("     3  1C\n"), std::string::npos) << map;
    // A line on a layer that means nothing to the importer is left out and reported; it does not
    // make the drawing fail.
    EXPECT_NE(r.screen.find("Ignored entities: 1 (1 LINE on layer DIMENSIONS)"), std::string::npos);
}

// The least a drawing needs beside it: project heading, units, material and loads. Geometry,
// sections and supports all come from the drawing.
TEST(ModelImport, SmallSideFileGivesMaterialAndLoads) {
    ImportFolder f;
    f.folder().write("side.json",
                     R"({"project": {"name": "SHED", "date": "1 MAY"}, "units": "metric",
        "modulus": 210000, "thermal_coefficient": 1.2e-5,
        "loads": {"DEAD": {"records": [{"members": [2], "direction": "vertical",
                   "distributed": [{"w1": 500, "w2": 500, "a": 0, "b": 6}]}]}}})");
    ImportRequest rq = request(exchange_data("portal_by_hand.dxf"));
    rq.side_model = f.root() / "side.json";
    ASSERT_EQ(f.import(rq).error, "");
    Geometry g = read_geometry(geometry_file(f.config()));
    EXPECT_EQ(g.name, "SHED");
    EXPECT_FLOAT_EQ(g.e, 210000);
    // The last four numbers are the load as the side file gives it: 500 at both ends, from 0 to 6.
    EXPECT_EQ(file_text(f.drive_file("DEADLOAD.DAT")),
              " 0  1  0  0  1  0  2  1  0  500  500  0  6 ");
    EXPECT_EQ(file_text(f.drive_file("DEADPUNT.DAT")), " 1 \n 2 ");
    // A case without loads still gets its file, with nothing in it.
    EXPECT_EQ(std::filesystem::file_size(f.drive_file("LIVELOAD.DAT")), 0u);
}

TEST(ModelImport, UnitsGivenOverrideTheDrawings) {
    ImportFolder f;
    ImportRequest rq = request(exchange_data("portal_by_hand.dxf"));
    rq.units = "cm";  // the drawing's 4000 read as centimetres
    ASSERT_EQ(f.import(rq).error, "");
    // 4000 drawing units taken as centimetres are 40 m; by the drawing's own unit, the millimetre,
    // the joint would be at 4.
    EXPECT_FLOAT_EQ(read_geometry(geometry_file(f.config())).joint(2).y, 40);
    // An unknown unit is refused by a message that lists the accepted ones.
    rq.units = "yd";
    EXPECT_EQ(f.import(rq).error, "portal_by_hand.dxf: --units takes m, cm, mm, ft or in, not yd");
    // Unit system 2 is the English one, whose lengths are in feet. The frame's 6 m become 6 /
    // 0.3048, about 19.685.
    ImportFolder english(2);
    // An empty string leaves the choice to the drawing's own units again.
    rq.units = "";
    ASSERT_EQ(english.import(rq).error, "");
    EXPECT_FLOAT_EQ(read_geometry(geometry_file(english.config())).joint(3).x,
                    static_cast<float>(6 / 0.3048));
}

// The mezzanine beam ends on the middle of the left column, drawn as one line: a joint there
// always; the X-brace's diagonals are joined where they cross only with --split. The summary
// says both, and the unit it took from where.
TEST(ModelImport, LineEndsOnOtherLinesAreJointsCrossingsWithSplit) {
    struct Case {
        bool split;
        int joints, members;
        const char* crossings;
    };
    const Case cases[] = {{false, 7, 9, "Crossings: 1 left unconnected (--split joins them)\n"},
                          {true, 8, 11, "Crossings: 1 joined\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.split);
        ImportFolder f;
        ImportRequest rq = request(exchange_data("mezzanine.dxf"));
        rq.split = c.split;
        ImportRun r = f.import(rq);
        ASSERT_EQ(r.error, "");
        Geometry g = read_geometry(geometry_file(f.config()));
        EXPECT_EQ(g.nj(), c.joints);
        EXPECT_EQ(g.nm(), c.members);
        // Column below and above, the beam and a diagonal meet at (0, 3).
        int ends = 0;
        for (const Member& m : g.members)
            for (int j : {m.jj, m.jk}) ends += g.joint(j).x == 0 && g.joint(j).y == 3 ? 1 : 0;
        EXPECT_EQ(ends, 4);
        EXPECT_NE(r.screen.find("Drawing unit: $INSUNITS 4: millimetres\n"
                                "Lines split where another line ends on them: 1\n"),
                  std::string::npos)
            << r.screen;
        EXPECT_NE(r.screen.find(c.crossings), std::string::npos) << r.screen;
    }
}

// A drawing gives no modulus: the analysis says so and how to give it, rather than calling the
// frame singular.
TEST(ModelImport, AnAnalysisWithoutTheModulusSaysHowToGiveIt) {
    ImportFolder f;
    ASSERT_EQ(f.import(request(exchange_data("portal_by_hand.dxf"))).error, "");
    f.folder().write("B/DEADLOAD.DAT", file_text(exchange_data("portal/B/DEADLOAD.DAT")));
    const std::string said = f.analyse();
    EXPECT_NE(said.find("KALDEXMX: B:GEOMETRY.DAT: the modulus of elasticity is 0; give it with "
                        "kaldex import --model SIDE.json or in KALDEXGM\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("SINGULAR"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(f.drive_file("BANDFACT.DAT")));
}

TEST(ModelImport, UnitsGivenAgainstTheDrawingsAreWarnedOf) {
    ImportFolder f;
    ImportRequest rq = request(exchange_data("mezzanine.dxf"));
    rq.units = "m";
    ImportRun r = f.import(rq);
    ASSERT_EQ(r.error, "");
    EXPECT_NE(r.screen.find("Warning: --units m takes the drawing in metres, but its $INSUNITS 4 "
                            "says millimetres\n"),
              std::string::npos)
        << r.screen;
    EXPECT_NE(r.screen.find("Drawing unit: --units m: metres\n"), std::string::npos);
    // Units that agree with $INSUNITS, or none given, give no warning.
    rq.units = "mm";
    EXPECT_EQ(f.import(rq).screen.find("Warning"), std::string::npos);
    ImportRun none = f.import(request(exchange_data("two_bays.dxf")));
    EXPECT_EQ(none.screen.find("Warning"), std::string::npos);
}

// Values of expected-results.txt by case code: displacements, end-actions, reactions.
using Expected = std::map<std::string, std::array<std::vector<double>, 3>>;
// Reads the text line by line while remembering the current case and part. Heading lines change
// these two, and other lines add their numbers to the list the two select.
Expected expected_results() {
    std::istringstream in(file_text(exchange_data("portal/expected-results.txt")));
    Expected out;
    std::string line, code;
    int part = -1;
    while (std::getline(in, line)) {
        // The case code is the four characters after "case ", for example DEAD.
        if (line.rfind("case ", 0) == 0)
            code = line.substr(5, 4);
        else if (line.find("displacements") != std::string::npos)
            part = 0;
        else if (line.find("end-actions") != std::string::npos)
            part = 1;
        else if (line.find("reactions") != std::string::npos)
            part = 2;
        else if (!code.empty() && part >= 0) {
            // Brackets round the rows become blanks, so that the numbers can be read straight
            // through.
            for (char& c : line)
                if (c == '[' || c == ']') c = ' ';
            std::istringstream numbers(line);
            // Reading stops at the first word that is not a number, so a line of plain text adds
            // nothing.
            for (double v; numbers >> v;) out[code][static_cast<std::size_t>(part)].push_back(v);
        }
    }
    return out;
}

void expect_close(const std::vector<double>& expected, const std::vector<float>& got,
                  const std::string& what) {
    // The sizes must agree first, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(expected.size(), got.size()) << what;
    // The tolerance follows the largest value of the list, not each value by itself: with a
    // largest value of 6000 it is 0.6. Entries that are zero in theory come out as small rounding
    // residues, which no relative tolerance of their own would accept.
    double largest = 0;
    for (double v : expected) largest = std::max(largest, std::fabs(v));
    // Some expected values are printed with six decimals only: half a unit of the last digit.
    double tolerance = std::max(1e-4 * largest, 5e-7);
    for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], expected[k], tolerance) << what << " value " << k;
}

TEST(ModelImport, ImportedDrawingVerifiesAndAnalyses) {
    ImportFolder f;
    ImportRequest rq = request(exchange_data("portal_by_hand.dxf"));
    rq.side_model = exchange_data("portal.json");
    ASSERT_EQ(f.import(rq).error, "");
    // The verifier runs before the analysis, as it judges the frame the import stored.
    std::string verified = f.run("KALDEXER");
    EXPECT_EQ(verified.find("ERROR"), std::string::npos) << verified;
    // The verifier also records its error count in the configuration, so the test does not rest on
    // the wording of its output alone.
    EXPECT_EQ(ConfigFile::load(f.root()).small_int(record::kGeometryErrors), 0);
    f.analyse();
    Expected expected = expected_results();
    // Makes sure the text was understood: a missing case would otherwise show up only as an
    // exception from at() in the loop.
    ASSERT_EQ(expected.size(), 6u);
    Config cfg = f.config();
    for (int c = 1; c <= 6; ++c) {
        SCOPED_TRACE(kCaseCodes[c]);
        // The portal's counts, 4 joints and 3 members; the reader is told how many of each to
        // expect.
        auto results = read_results_file(solu_file(cfg, c), 4, 3);
        ASSERT_TRUE(results);
        std::vector<float> d, a, r;
        // A joint uses the first three of its six values, a member all six, three at each end.
        // That makes 12 displacements and 18 end-actions, in the order the expected lists have
        // them.
        for (const SixValues& j : results->joints) d.insert(d.end(), j.begin(), j.begin() + 3);
        for (const SixValues& m : results->members) a.insert(a.end(), m.begin(), m.end());
        for (const SixValues& j : results->reactions) r.insert(r.end(), j.begin(), j.begin() + 3);
        const auto& e = expected.at(kCaseCodes[c]);
        expect_close(e[0], d, "displacements");
        expect_close(e[1], a, "end-actions");
        expect_close(e[2], r, "reactions");
    }
}

// The drawing of the analysed portal: the frame's layers and, per case, the deflected shape and
// the moment diagram. Under the dead load the beam's largest moment is at midspan,
// wL^2/8 less the end moment (10800 - 3381.53 kg-m), the largest of the frame: drawn a
// twentieth of the frame's size (6 m) below the beam, on its tension side.
TEST(ModelImport, DrawingOfTheAnalysedProject) {
    ImportFolder f;
    ASSERT_EQ(f.import(request(exchange_data("portal.json"))).error, "");
    f.analyse();
    std::string said = f.run("KALDEXXD");
    const std::filesystem::path dxf = f.root() / "export" / "dxf" / "FRAME.DXF";
    // Run in the project folder with DIR ".": the path said is still the absolute one.
    EXPECT_NE(said.find("KALDEXXD: drawing written to " + std::filesystem::canonical(dxf).string() +
                        "\n"),
              std::string::npos)
        << said;
    Drawing d = read_dxf(dxf, DrawingLayers::all);
    std::map<std::string, int> lines;
    double lowest = 4;
    for (const DrawingLine& l : d.lines) {
        ++lines[l.layer];
        if (l.layer == "MOMENT-DEAD" && l.x1 > 0.1 && l.x1 < 5.9)
            lowest = std::min({lowest, l.y1, l.y2});
    }
    for (int c = 1; c <= 6; ++c) {
        EXPECT_GE(lines["DEFLECTED-" + std::string(kCaseCodes[c])], 3 * 20);
        EXPECT_GE(lines["MOMENT-" + std::string(kCaseCodes[c])], 3 * 20);
    }
    EXPECT_EQ(lines["SECTION-30x40"], 2);
    EXPECT_EQ(lines["SECTION-30x60"], 1);
    EXPECT_NEAR(lowest, 4 - 6.0 / 20, 1e-4);
}

// The ezdxf drawing with a side file: the verifier passes it, and the analysed reactions carry
// the whole load (four beams of 5 m under 1000 kg/m: 20000 kg up, no horizontal reaction).
TEST(ModelImport, DrawingFromASecondLibraryVerifiesAndAnalyses) {
    ImportFolder f;
    // The loads name members 7 to 10, which are numbers the import itself gives out. The file is
    // therefore valid only as long as the beams receive exactly these numbers.
    f.folder().write("side.json",
                     R"({"project": {"name": "TWO BAYS", "date": ""}, "units": "metric",
        "modulus": 250000, "thermal_coefficient": 0,
        "loads": {"DEAD": {"records": [{"members": [7, 8, 9, 10], "direction": "vertical",
                   "distributed": [{"w1": 1000, "w2": 1000, "a": 0, "b": 5}]}]}}})");
    ImportRequest rq = request(exchange_data("two_bays.dxf"));
    rq.side_model = f.root() / "side.json";
    ImportRun r = f.import(rq);
    ASSERT_EQ(r.error, "");
    std::string map = file_text(f.root() / kNumberingMapName);
    // Confirms that members 7 to 10 are the four beams the side file means. A change in the
    // numbering order would show here, before it appears as a wrong sum of reactions.
    for (const char* beam : {"     7  3A\n", "     8  3B\n", "     9  3C\n", "    10  3D\n"})
        EXPECT_NE(map.find(beam), std::string::npos) << map;
    std::string verified = f.run("KALDEXER");
    EXPECT_EQ(verified.find("ERROR"), std::string::npos) << verified;
    EXPECT_EQ(ConfigFile::load(f.root()).small_int(record::kGeometryErrors), 0);
    f.analyse();
    Geometry g = read_geometry(geometry_file(f.config()));
    auto results = read_results_file(solu_file(f.config(), 1), g.nj(), g.nm());
    ASSERT_TRUE(results);
    double rx = 0, ry = 0;
    // The first value of a support is its horizontal reaction, the second its vertical one.
    for (const SixValues& v : results->reactions) rx += v[0], ry += v[1];
    // The tolerance is 0.2 kg, which leaves room for single precision. The horizontal sum uses the
    // same figure, because a tolerance relative to 0 would allow nothing.
    EXPECT_NEAR(ry, 20000, 20000 * 1e-5);
    EXPECT_NEAR(rx, 0, 20000 * 1e-5);
}

TEST(ModelImport, ThroughTheKaldexCommand) {
    ImportFolder f;
    std::filesystem::path bin = std::getenv("KALDEX_BIN");
    // A model named relative to the folder the command is started in.
    std::filesystem::copy_file(exchange_data("portal.json"), f.root() / "portal.json");
    // The command is started inside the project folder, so both the model and the target "." are
    // relative to it.
    std::string cmd = "cd '" + f.root().string() + "' && '" + (bin / "kaldex").string() +
                      "' import portal.json . --force > out.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << file_text(f.root() / "out.txt");
    EXPECT_EQ(file_text(f.drive_file("GEOMETRY.DAT")),
              file_text(exchange_data("portal/B/GEOMETRY.DAT")));
    std::filesystem::path empty = f.root() / "empty";
    std::filesystem::create_directories(empty);
    // The target exists but holds no project, so the command must fail and name the step that
    // comes first.
    cmd = "'" + (bin / "kaldex").string() + "' import portal.json '" + empty.string() + "' > '" +
          (f.root() / "refused.txt").string() + "' 2>&1";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    EXPECT_NE(file_text(f.root() / "refused.txt").find("kaldex init"), std::string::npos);
}

// A project's files read back, written as a model and imported again into an empty folder:
// they read back to the same model, and give the same files where the first project's were
// written by the suite (a hand-made file may round its derived values differently).
void round_trip(ImportFolder& first, ImportFolder& second, bool written_by_the_suite = true) {
    ProjectModel m = read_project_model(first.config());
    std::filesystem::path model = first.root() / "model.json";
    // The stream is closed at the end of the statement, so the import finds the whole model on
    // disk.
    std::ofstream(model) << model_to_json(m);
    ImportRun r = second.import(request(model));
    ASSERT_EQ(r.error, "");
    // The second project is read back from its files, so this covers storing and reading and not
    // only the model text.
    EXPECT_EQ(model_to_json(read_project_model(second.config())), model_to_json(m));
    for (const std::string& name : drive_files()) {
        // The first folder may hold only some of the files, while the import writes the full set;
        // files without a counterpart are not compared.
        if (!std::filesystem::exists(first.drive_file(name))) continue;
        // Results come from the analysis, and the second project has not been analysed at this
        // point.
        if (name.find("EMPO") != std::string::npos || name.find("SOLU") != std::string::npos)
            continue;
        if (name == "GEOMETRY.DAT" && !written_by_the_suite) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(file_text(second.drive_file(name)), file_text(first.drive_file(name)));
    }
}

TEST(ModelImport, RoundTripOfTheTestFrames) {
    // Left out: geometry/testdata/extended holds a superfluous release (the verifier's fault,
    // which the importer refuses) and loads/testdata/rafters a date longer than the 22
    // characters the entry screens take.
    struct Frame {
        const char* folder;
        std::vector<const char*> files;
        // False leaves GEOMETRY.DAT out of the byte comparison; the models must agree all the
        // same.
        bool written_by_the_suite;
    };
    const Frame frames[] = {
        {"exchange/testdata/portal/B",
         {"GEOMETRY.DAT", "DEADLOAD.DAT", "DEADPUNT.DAT", "LIVELOAD.DAT", "LIVEPUNT.DAT",
          "WINDLOAD.DAT", "WINDPUNT.DAT", "SISMLOAD.DAT", "SISMPUNT.DAT", "TEMPLOAD.DAT",
          "TEMPPUNT.DAT", "EARTLOAD.DAT", "EARTPUNT.DAT"},
         true},
        {"geometry/testdata/portal", {"GEOMETRY.DAT"}, true},
        {"geometry/testdata/portal_pinned", {"GEOMETRY.DAT"}, true},
        {"loads/testdata/frame", {"GEOMETRY.DAT"}, false},
    };
    for (const Frame& fr : frames) {
        SCOPED_TRACE(fr.folder);
        // New folders for each frame, so that a load file of one frame cannot slip into the next.
        ImportFolder first, second;
        for (const char* name : fr.files)
            first.folder().copy_data(std::string(fr.folder) + "/" + name, name);
        round_trip(first, second, fr.written_by_the_suite);
    }
}

TEST(ModelImport, RoundTripGivesTheSameResultsBitForBit) {
    ImportFolder first, second;
    ASSERT_EQ(first.import(request(exchange_data("portal.json"))).error, "");
    // Done before either analysis, so both projects are computed from their own input files.
    round_trip(first, second);
    first.analyse();
    second.analyse();
    for (int c = 1; c <= 6; ++c) {
        std::string name = std::string(kCaseCodes[c]) + "SOLU.DAT";
        SCOPED_TRACE(name);
        // The import leaves empty result files behind, and two empty files would compare as equal.
        // This shows that the analysis did write results.
        EXPECT_GT(std::filesystem::file_size(first.drive_file(name)), 0u);
        EXPECT_EQ(file_text(second.drive_file(name)), file_text(first.drive_file(name)));
    }
}

TEST(ModelImport, RefusedModelsWriteNothing) {
    struct Bad {
        const char* name;
        std::string text;
        const char* message;
    };
    std::string portal = file_text(exchange_data("portal.json"));
    // Changes the first occurrence only. If the text is not in portal.json, replace throws, so a
    // case cannot silently test the unchanged model.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = portal;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const Bad cases[] = {
        {"model.json", replaced("\"jk\": 3, \"section\": 1}", "\"jk\": 9, \"section\": 1}"),
         "model.json: members[2].jk: joint 9 does not exist"},
        {"model.json", replaced("\"x\": 6, \"y\": 0", "\"x\": \"6\", \"y\": 0"),
         "model.json: joints[3].x: a number was expected, not a string"},
        {"model.json", replaced("\"modulus\": 250000,", ""),
         "model.json: missing field \"modulus\""},
        {"model.json", portal.substr(0, portal.size() / 2), "model.json: not a JSON document"},
        {"model.json", replaced("\"units\": \"metric\"", "\"units\": \"english\""),
         "model.json: units: the model is english, the project metric"},
        {"frame.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n",
         "frame.dxf: the drawing has no LINE"},
        {"frame.txt", "{}", "frame.txt: a model is a .json or a .dxf file"},
    };
    // One folder serves all the cases, so the old files have to survive every refusal in turn.
    ImportFolder f;
    f.folder().write("B/GEOMETRY.DAT", "OLD");
    f.folder().write("B/DEADLOAD.DAT", "OLD LOADS");
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.message);
        std::filesystem::path p = f.root() / c.name;
        f.folder().write(c.name, c.text);
        // The request carries force, so the old files are kept because the model was refused and
        // not because a question went unanswered.
        ImportRun r = f.import(request(p));
        EXPECT_EQ(r.error.substr(0, std::string(c.message).size()), c.message) << r.error;
        // A refusal is one line even when the cause is a document cut in half.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
        EXPECT_EQ(file_text(f.drive_file("GEOMETRY.DAT")), "OLD");
        EXPECT_EQ(file_text(f.drive_file("DEADLOAD.DAT")), "OLD LOADS");
        // This file was not there before, so it shows that no part of the new project was started.
        EXPECT_FALSE(std::filesystem::exists(f.drive_file("LIVELOAD.DAT")));
    }
}

// The beam entered right to left (cosine -1) is level: its vertical-load records are enough in
// the model, and the load files get the empty horizontal-load record after each, as the load
// screens, which class the member as inclined, write it.
TEST(ModelImport, ALevelMemberEnteredRightToLeftNeedsNoEmptyRecord) {
    std::string reversed = file_text(exchange_data("portal.json"));
    const std::string beam = "{\"jj\": 2, \"jk\": 3, \"section\": 2}";
    reversed.replace(reversed.find(beam), beam.size(), "{\"jj\": 3, \"jk\": 2, \"section\": 2}");
    ImportFolder f;
    f.folder().write("reversed.json", reversed);
    ImportRun r = f.import(request(f.root() / "reversed.json"));
    ASSERT_EQ(r.error, "");
    auto dead = read_load_file(load_file(f.config(), 1), false, 4, 3);
    ASSERT_TRUE(dead);
    ASSERT_EQ(dead->records.size(), 2u);
    EXPECT_FALSE(dead->records[0].horizontal());
    EXPECT_EQ(dead->records[0].distributed.size(), 1u);
    EXPECT_TRUE(dead->records[1].horizontal());
    EXPECT_EQ(dead->records[1].members, std::vector<int>{2});
    EXPECT_TRUE(dead->records[1].empty_loads());
    // Read back and imported again, the records the screens wrote stand as they are.
    ImportFolder again;
    round_trip(f, again);
    // A horizontal-load record alone for it is refused as what it is, not as an inclined member.
    std::string lone = reversed;
    const std::string record = "{\"members\": [2], \"direction\": \"vertical\",";
    lone.replace(lone.find(record), record.size(),
                 "{\"members\": [2], \"direction\": \"horizontal\",");
    f.folder().write("lone.json", lone);
    EXPECT_EQ(f.import(request(f.root() / "lone.json")).error,
              "lone.json: loads.DEAD.records[0]: member 2 is level (entered right to left): its "
              "loads are a vertical record");
}

// Every fault at once, each with its place, whatever part of the model it is in; beyond twenty,
// how many more.
TEST(ModelImport, AllFaultsAreListedAtOnce) {
    nlohmann::json m = nlohmann::json::parse(file_text(exchange_data("portal.json")));
    m["members"][0]["jk"] = 9;
    m["sections"][1]["h"] = -60;
    m["loads"]["LIVE"]["joints"] = {{{"joint", 7}, {"fx", 0}, {"fy", -1}, {"moment", 0}}};
    m["loads"]["EART"]["joints"] = {{{"joint", 8}, {"fx", 0}, {"fy", -1}, {"moment", 0}}};
    ImportFolder f;
    f.folder().write("model.json", m.dump());
    EXPECT_EQ(f.import(request(f.root() / "model.json")).error,
              "model.json: sections[1].h: must be greater than 0; members[0].jk: joint 9 does not "
              "exist");
    m["members"][0]["jk"] = 2;
    m["sections"][1]["h"] = 60;
    f.folder().write("model.json", m.dump());
    EXPECT_EQ(f.import(request(f.root() / "model.json")).error,
              "model.json: loads.LIVE.joints[0].joint: joint 7 does not exist; "
              "loads.EART.joints[0].joint: joint 8 does not exist");
    for (int k = 0; k < 25; ++k) m["members"].push_back({{"jj", 1}, {"jk", 50}, {"section", 1}});
    f.folder().write("model.json", m.dump());
    const std::string many = f.import(request(f.root() / "model.json")).error;
    EXPECT_EQ(std::count(many.begin(), many.end(), ';'), 19) << many;
    EXPECT_EQ(many.substr(many.size() - 12), "(and 5 more)") << many;
}

TEST(ModelImport, ExistingProjectReplacedOnlyAfterYes) {
    ImportFolder f;
    f.folder().write("B/GEOMETRY.DAT", "OLD");
    ImportRequest rq = request(exchange_data("portal.json"));
    rq.force = false;
    // The x is no answer and is passed over; the question waits until n arrives and shows it as N.
    // Declining is not an error.
    ImportRun no = f.import(rq, "xn");
    EXPECT_EQ(no.error, "");
    EXPECT_NE(no.screen.find("Replace them (Y/N) : N\nNothing was written."), std::string::npos)
        << no.screen;
    EXPECT_EQ(file_text(f.drive_file("GEOMETRY.DAT")), "OLD");
    // The same request on the same folder, now accepted, so the earlier refusal left nothing that
    // stands in the way.
    ImportRun yes = f.import(rq, "Y");
    EXPECT_EQ(yes.error, "");
    EXPECT_EQ(file_text(f.drive_file("GEOMETRY.DAT")),
              file_text(exchange_data("portal/B/GEOMETRY.DAT")));
    // An empty project is written without a question.
    ImportFolder empty;
    // No keys are supplied, so a question would have nothing to answer it.
    ImportRun quiet = empty.import(rq);
    EXPECT_EQ(quiet.screen.find("(Y/N)"), std::string::npos);
}

TEST(ModelImport, WideNumberingRefusedUnlessRenumbered) {
    // A chain of 40 members numbered from both ends at once: 1, 41, 2, 40, 3, ... along it.
    std::vector<int> along;
    for (int k = 0; k < 41; ++k) along.push_back(k % 2 == 0 ? k / 2 + 1 : 41 - k / 2);
    std::vector<int> place(42);
    for (int k = 0; k < 41; ++k)
        place[static_cast<std::size_t>(along[static_cast<std::size_t>(k)])] = k;
    std::ostringstream j;
    j << R"({"project": {"name": "CHAIN", "date": ""}, "units": "metric", "modulus": 250000,
             "thermal_coefficient": 0, "sections": [{"b": 30, "h": 50}],
             "restraints": [{"joint": 1, "x": 1, "y": 1, "rotation": 1}], "joints": [)";
    for (int n = 1; n <= 41; ++n)
        j << (n > 1 ? "," : "") << R"({"x": )" << place[static_cast<std::size_t>(n)]
          << R"(, "y": 0})";
    j << R"(], "members": [)";
    for (std::size_t k = 0; k + 1 < along.size(); ++k)
        j << (k ? "," : "") << R"({"jj": )" << along[k] << R"(, "jk": )" << along[k + 1]
          << R"(, "section": 1})";
    j << "]}";
    ImportFolder f;
    f.folder().write("chain.json", j.str());
    ImportRequest rq = request(f.root() / "chain.json");
    ImportRun refused = f.import(rq);
    EXPECT_NE(refused.error.find("half-bandwidth of"), std::string::npos) << refused.error;
    EXPECT_NE(refused.error.find("--renumber"), std::string::npos) << refused.error;
    EXPECT_FALSE(std::filesystem::exists(f.drive_file("GEOMETRY.DAT")));
    rq.renumber = true;
    ImportRun renumbered = f.import(rq);
    ASSERT_EQ(renumbered.error, "");
    Geometry g = read_geometry(geometry_file(f.config()));
    EXPECT_EQ(g.nb, 6);
    EXPECT_NE(renumbered.screen.find("Half-bandwidth: 123 as numbered, 6 renumbered"),
              std::string::npos)
        << renumbered.screen;
    // The map tells which joint of the model each project joint is: along the chain they were
    // 1, 41, 2, 40, ... Its second line is the sum of the geometry it numbers.
    std::string map = file_text(f.root() / kNumberingMapName);
    EXPECT_EQ(std::count(map.begin(), map.end(), '\n'), 3 + 41);
    char sum[40];
    std::snprintf(sum, sizeof sum, "\nGeometry sum: %016" PRIx64 "\n",
                  content_sum(file_text(f.drive_file("GEOMETRY.DAT"))));
    EXPECT_NE(map.find(sum), std::string::npos) << map;
    std::istringstream rows(map.substr(map.find("MODEL\n") + 6));
    for (int project, model; rows >> project >> model;)
        EXPECT_EQ(g.joint(project).x, place[static_cast<std::size_t>(model)]) << project;
    // The support went with its joint, at the chain's start.
    EXPECT_EQ(g.joint(g.restraints[0].joint).x, 0);
}

TEST(ModelImport, FolderWithoutConfigurationPointsAtKaldexInit) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "kaldex-no-project";
    std::filesystem::create_directories(dir);
    std::filesystem::path out = dir / "out.txt";
    // Run as a separate program, because the exit status and the printed line are what a user
    // without a project gets to see.
    std::string cmd = "'" +
                      (std::filesystem::path(std::getenv("KALDEX_BIN")) / "KALDEXMI").string() +
                      "' '" + exchange_data("portal.json").string() + "' '" + dir.string() +
                      "' > '" + out.string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_NE(status, 0);
    std::string said = file_text(out);
    EXPECT_NE(said.find("kaldex init"), std::string::npos) << said;
    // Exactly one line end, so the message is a single line with no further output around it.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    // The data folder must not be created either: the directory stays as it was apart from the
    // test's own output.
    EXPECT_FALSE(std::filesystem::exists(dir / "B"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kaldex::test
