// Model files made to hurt the importer: lines dxflib cannot read, files far too large, drawings
// of many more lines than the suite takes, bytes that would drive the terminal, numbers beyond
// single precision and sections it turns into nothing. Each is refused in one line that names
// the file and the place, with nothing raw from the file in it, and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/errors.h"
#include "common/project_files.h"
#include "exchange/dxf_reader.h"
#include "exchange/frame_from_drawing.h"
#include "exchange/model_file.h"
#include "import_fixture.h"

namespace kaldex::test {
namespace {

// No byte that a terminal takes as a control: below 0x20 but the line end, 0x7F to 0x9F.
bool terminal_safe(const std::string& text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F)) return false;
    }
    return true;
}

std::string dxf(const std::string& entities) {
    return "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
           entities + "0\nENDSEC\n0\nEOF\n";
}
std::string line(const std::string& layer, const std::string& x1, const std::string& y1,
                 const std::string& x2, const std::string& y2, const std::string& handle = "A1") {
    return "0\nLINE\n5\n" + handle + "\n8\n" + layer + "\n10\n" + x1 + "\n20\n" + y1 + "\n11\n" +
           x2 + "\n21\n" + y2 + "\n";
}
std::string point(const std::string& layer, const std::string& x, const std::string& y) {
    return "0\nPOINT\n8\n" + layer + "\n10\n" + x + "\n20\n" + y + "\n";
}
// A portal of 4 m by 6 m in metres on the given section layers and coordinate of the right
// column's foot.
std::string portal(const std::string& columns = "SECTION-30x40",
                   const std::string& beam = "SECTION-30x60", const std::string& foot = "6") {
    return dxf(line(columns, "0", "0", "0", "4", "1A") + line(beam, "0", "4", "6", "4", "1B") +
               line(columns, foot, "0", "6", "4", "1C") + point("FIXED", "0", "0") +
               point("FIXED", foot, "0"));
}

ImportRequest request(const std::filesystem::path& model) {
    ImportRequest r;
    r.model = model;
    r.force = true;
    return r;
}

// Imports `text` as the file `name` into a project that holds an old frame: the refusal (or ""),
// and whether the old frame is still there.
struct Outcome {
    std::string error, screen;
    bool untouched = false;
};
Outcome import_text(const std::string& name, const std::string& text, bool renumber = false) {
    ImportFolder f;
    f.folder().write("B/GEOMETRY.DAT", "OLD");
    f.folder().write(name, text);
    ImportRequest rq = request(f.root() / name);
    rq.renumber = renumber;
    ImportRun r = f.import(rq);
    return {r.error, r.screen, file_text(f.drive_file("GEOMETRY.DAT")) == "OLD"};
}

std::string portal_json() {
    return file_text(exchange_data("portal.json"));
}
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(HostileInput, LinesLongerThanTheLibraryReadsAreRefusedAtOnce) {
    struct Long {
        const char* what;
        std::string text;
        const char* message;
    };
    const std::string wide_layer = "SECTION-30x40" + std::string(1030 - 13, 'X');
    const Long cases[] = {
        {"a layer name of 1,030 characters", portal(wide_layer),
         "frame.dxf: line 20: longer than 1022 characters"},
        {"a coordinate of 100,000 characters",
         portal("SECTION-30x40", "SECTION-30x60", "6." + std::string(99'998, '0')),
         "frame.dxf: line 50: longer than 1022 characters"},
    };
    for (const Long& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = import_text("frame.dxf", c.text);
        EXPECT_EQ(o.error.substr(0, std::string(c.message).size()), c.message) << o.error;
        EXPECT_TRUE(o.untouched);
    }
    // The longest line the library takes, with a Windows line end, is read.
    const std::string longest = "NOTES" + std::string(1022 - 5, 'N');
    const std::string text =
        replaced(portal(), "0\nENDSEC\n0\nEOF\n",
                 "0\r\nLINE\r\n8\r\n" + longest +
                     "\r\n10\r\n0\r\n20\r\n0\r\n11\r\n1\r\n21\r\n1\r\n0\nENDSEC\n0\nEOF\n");
    Drawing d = read_dxf_text(text, "frame.dxf", DrawingLayers::all);
    ASSERT_EQ(d.lines.size(), 4u);
    EXPECT_EQ(d.lines.back().layer, longest);
}

TEST(HostileInput, MalformedGroupsAndHugeCountsAreRefusedBeforeTheLibraryReads) {
    struct Bad {
        const char* what;
        std::string text;
        const char* message;
    };
    const Bad cases[] = {
        {"a group code that is no number", replaced(portal(), "10\n0\n20", "1O\n0\n20"),
         "frame.dxf: line 21: a group code (a whole number) was expected, not \"1O\""},
        {"a polyline of two thousand million vertices",
         replaced(portal(), "0\nENDSEC\n0\nEOF",
                  "0\nLWPOLYLINE\n8\nSECTION-30x40\n90\n2000000000\n70\n0\n0\nENDSEC\n0\nEOF"),
         "count \"2000000000\" is more than a drawing may hold"},
        {"a spline of a huge knot count",
         replaced(portal(), "0\nENDSEC\n0\nEOF",
                  "0\nSPLINE\n8\n0\n72\n999999999\n0\nENDSEC\n0\nEOF"),
         "SPLINE count \"999999999\""},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            read_dxf_text(c.text, "frame.dxf");
            FAIL() << "taken";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A sparse file takes no room on the disk: the cap is checked on its size, before any read.
TEST(HostileInput, AModelFileOverTheCapIsRefusedBeforeItIsRead) {
    for (const char* name : {"huge.dxf", "huge.json"}) {
        SCOPED_TRACE(name);
        ImportFolder f;
        f.folder().write("B/GEOMETRY.DAT", "OLD");
        std::filesystem::path p = f.root() / name;
        std::ofstream(p).put('{');
        std::filesystem::resize_file(p, std::uintmax_t{2} << 30);
        EXPECT_EQ(f.import(request(p)).error,
                  std::string(name) + ": 2048 MiB, larger than a model file may be (256 MiB)");
        EXPECT_EQ(file_text(f.drive_file("GEOMETRY.DAT")), "OLD");
        std::filesystem::resize_file(p, kLargestModelFile);  // at the cap: read, then judged
        EXPECT_EQ(f.import(request(p)).error.find("larger than"), std::string::npos);
    }
}

TEST(HostileInput, ManyMoreLinesThanTheSuiteTakesAreCountedBeforeTheyAreJoined) {
    std::string entities;
    for (int k = 0; k < 100'000; ++k)
        entities += line("SECTION-30x40", std::to_string(k), "0", std::to_string(k + 1), "0");
    Drawing d = read_dxf_text(dxf(entities + point("FIXED", "0", "0")), "many.dxf");
    // No more are kept than one past the members a frame may have; the rest are counted.
    EXPECT_EQ(d.lines.size(), 801u);
    EXPECT_EQ(d.lines_beyond, 100'000 - 801);
    try {
        frame_from_drawing(d, DrawingSettings{}, "many.dxf");
        FAIL() << "taken";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(),
                     "many.dxf: more than 800 LINEs on section layers (the suite takes 2 to 800 "
                     "members)");
    }
    // The same for the segments of one POLYLINE of VERTEX entities, whose count no group states.
    std::string vertices;
    for (int k = 0; k < 5000; ++k)
        vertices += "0\nVERTEX\n8\nSECTION-30x40\n10\n" + std::to_string(k) + "\n20\n0\n";
    d = read_dxf_text(
        dxf("0\nPOLYLINE\n8\nSECTION-30x40\n66\n1\n70\n0\n" + vertices + "0\nSEQEND\n"),
        "poly.dxf");
    EXPECT_EQ(d.lines.size(), 801u);
    EXPECT_EQ(d.lines_beyond, 4999 - 801);
    // 800 lines in a chain are joined end to end: 801 joints, every line end found once.
    entities.clear();
    for (int k = 0; k < 800; ++k)
        entities += line("SECTION-30x40", std::to_string(k % 2), std::to_string(k),
                         std::to_string((k + 1) % 2), std::to_string(k + 1));
    d = read_dxf_text(dxf(entities + point("FIXED", "0", "0")), "chain.dxf");
    ImportedFrame f = frame_from_drawing(d, DrawingSettings{}, "chain.dxf");
    EXPECT_EQ(f.geometry.nj(), 801);
    EXPECT_EQ(f.geometry.nm(), 800);
}

// Lines on layers that mean nothing to the frame are counted as they are read, not kept; so many
// layers that no frame has are counted together beyond a thousand names. (A drawing of only
// such lines is refused as having none on a section layer: drawing_test.)
TEST(HostileInput, IgnoredEntitiesAreCountedNotKept) {
    std::string entities;
    for (int k = 0; k < 1500; ++k)
        entities += line("HATCH-" + std::to_string(k), "0", "9", "1", "9");
    std::string text = replaced(portal(), "0\nENDSEC\n0\nEOF", entities + "0\nENDSEC\n0\nEOF");
    Drawing d = read_dxf_text(text, "frame.dxf");
    EXPECT_EQ(d.lines.size(), 3u);
    EXPECT_EQ(d.lines_elsewhere, 1500);
    EXPECT_EQ(d.other_entities.size(), 1001u);
    EXPECT_EQ(d.other_entities.at("LINE on layer HATCH-0"), 1);
    EXPECT_EQ(d.other_entities.at("LINE on further layers"), 500);
    // A layer that starts like a section layer but is none is kept for its fault, whatever came
    // on it first.
    d = read_dxf_text(dxf(point("SECTION-30", "0", "0") + line("SECTION-30", "0", "0", "1", "0")),
                      "frame.dxf");
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_THROW(frame_from_drawing(d, DrawingSettings{}, "frame.dxf"), DataError);
}

TEST(HostileInput, TextFromTheFileReachesTheTerminalEscaped) {
    const std::string title = "\x1b]0;PWNED\x07\x1b[2J";
    // A section layer that is not one, named in the refusal.
    Outcome refused = import_text("frame.dxf", portal("SECTION-\x1b[2J\x1b]0;X\x07\x9b"));
    EXPECT_EQ(refused.error,
              "frame.dxf: layer SECTION-\\x1b[2J\\x1b]0;X\\x07\\x9b is not a section layer like "
              "SECTION-30x50 or SECTION-30x50-PIN-K");
    // An ignored line's layer, counted in the summary.
    std::string text = replaced(portal(), "0\nENDSEC\n0\nEOF",
                                line(title, "0", "9", "1", "9") + "0\nENDSEC\n0\nEOF");
    Outcome taken = import_text("frame.dxf", text);
    ASSERT_EQ(taken.error, "");
    EXPECT_NE(taken.screen.find("1 LINE on layer \\x1b]0;PWNED\\x07\\x1b[2J"), std::string::npos)
        << taken.screen;
    EXPECT_TRUE(terminal_safe(taken.screen)) << taken.screen;
    // A JSON document with a raw byte that is no text, and a load case named with controls.
    struct Json {
        std::string text, message;
    };
    const Json documents[] = {
        {replaced(portal_json(), "\"PORTAL FRAME\"", "\xff"),
         "model.json: not a JSON document: a syntax error at line 2, column 23 (in project.name)"},
        {replaced(portal_json(), "\"LIVE\"", "\"\\u001b[2J\""),
         "model.json: loads.\\x1b[2J: not a load case (DEAD, LIVE, WIND, SISM, TEMP, EART)"},
        {replaced(portal_json(), "\"metric\"", "\"\\u001b]0;X\\u0007\""),
         "model.json: units: \"metric\" or \"english\" was expected, not \"\\x1b]0;X\\x07\""},
        // Stored, the name would reach every screen's project line; a C1 control as UTF-8.
        {replaced(portal_json(), "\"PORTAL FRAME\"", "\"PORTAL\\u009b2J\""),
         "model.json: project.name: holds a control character, which a terminal or printer "
         "would act on"},
    };
    for (const Json& j : documents) {
        Outcome o = import_text("model.json", j.text);
        EXPECT_EQ(o.error, j.message);
        EXPECT_TRUE(terminal_safe(o.error)) << o.error;
        EXPECT_TRUE(o.untouched);
    }
}

// Numbers beyond single precision and joints that do not exist, each named where it stands.
TEST(HostileInput, FaultsNameTheirPlaceInTheSuitesWords) {
    struct Bad {
        const char* what;
        const char* name;
        std::string text;
        bool renumber;
        const char* message;
    };
    const Bad cases[] = {
        {"a number beyond double precision", "model.json",
         replaced(portal_json(), "\"x\": 6, \"y\": 0", "\"x\": 1e400, \"y\": 0"), false,
         "model.json: joints[3].x: too large for the suite's single precision"},
        {"a joint load on no joint, renumbered", "model.json",
         replaced(portal_json(), "{\"joint\": 2, \"fx\": 0, \"fy\": -2000",
                  "{\"joint\": 9, \"fx\": 0, \"fy\": -2000"),
         true, "model.json: loads.DEAD.joints[0].joint: joint 9 does not exist"},
        {"a coordinate of 1e300", "frame.dxf", portal("SECTION-30x40", "SECTION-30x60", "1e300"),
         false,
         "frame.dxf: line 1C on layer SECTION-30x40: coordinate 1e+300 is too large for the "
         "suite's single precision"},
        {"an inertia of 1e300", "frame.dxf", portal("PROPS-A0.1-I1e300"), false,
         "frame.dxf: layer PROPS-A0.1-I1e300: moment of inertia 1e+300 is too large for the "
         "suite's single precision"},
        {"a section whose area no file holds", "frame.dxf", portal("SECTION-1e20x1e20"), false,
         "frame.dxf: layer SECTION-1e20x1e20: its area is too large to store"},
        {"a JSON section whose inertia no file holds", "model.json",
         replaced(portal_json(), "{\"b\": 30, \"h\": 40}", "{\"b\": 30, \"h\": 1e14}"), false,
         "model.json: sections[0]: its moment of inertia is too large to store"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = import_text(c.name, c.text, c.renumber);
        EXPECT_EQ(o.error, c.message);
        EXPECT_TRUE(o.untouched);
    }
}

TEST(HostileInput, SectionsThatSinglePrecisionLosesAreRefusedOrWarnedOf) {
    struct Bad {
        const char* name;
        std::string text;
        const char* message;
    };
    const Bad cases[] = {
        {"frame.dxf", portal("SECTION-1e-30x1e-30"),
         "frame.dxf: layer SECTION-1e-30x1e-30: its area 1e-64 is too small for the suite's "
         "single precision (it would be 0)"},
        {"model.json",
         replaced(portal_json(), "{\"b\": 30, \"h\": 40}", "{\"b\": 1e-30, \"h\": 1e-30}"),
         "model.json: sections[0]: its area 1e-64 is too small for the suite's single precision "
         "(it would be 0)"},
        {"model.json",
         replaced(portal_json(), "{\"b\": 30, \"h\": 40}", "{\"b\": 30, \"h\": 1e-40}"),
         "model.json: sections[0].h: too small for the suite's single precision (it would be 0)"},
        {"frame.dxf", portal("PROPS-A1e-50-I0.001"),
         "frame.dxf: layer PROPS-A1e-50-I0.001: area 1e-50 is too small for the suite's single "
         "precision (it would be 0)"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.message);
        Outcome o = import_text(c.name, c.text);
        EXPECT_EQ(o.error, c.message);
        EXPECT_TRUE(o.untouched);
    }
    // Columns a millionth of a millimetre square beside a 30 x 60 beam: stored, but their
    // stiffness is lost in single precision beside the beam's. The drawing names the line.
    Outcome weak = import_text("frame.dxf", portal("SECTION-1e-4x1e-4"));
    ASSERT_EQ(weak.error, "");
    EXPECT_NE(weak.screen.find("Warning: line 1A: its axial stiffness is 8.33e-12 of member 2's, "
                               "which single precision loses (and 1 more members)\n"),
              std::string::npos)
        << weak.screen;
    EXPECT_NE(weak.screen.find("Warning: line 1A: its bending stiffness is"), std::string::npos);
}

}  // namespace
}  // namespace kaldex::test
