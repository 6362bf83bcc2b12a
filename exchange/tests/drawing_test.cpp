// Frames from drawings made by hand and by ezdxf, and the drawings the importer refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/errors.h"
#include "exchange/dxf_reader.h"
#include "exchange/frame_from_drawing.h"
#include "test_files.h"

namespace kaldex {
namespace {

using test::file_text;
std::filesystem::path data(const std::string& name) {
    return test::exchange_data(name);
}

// Reads a drawing of the test data and makes a frame of it. The scale turns drawing units into the
// project's metres or feet; the tolerance stays in drawing units, one millimetre whatever the
// project's units. A drawing whose unit is refused throws from here, before any frame is made.
ImportedFrame import(const std::string& name, bool metric = true, bool split = false) {
    Drawing d = read_dxf(data(name));
    DrawingSettings s;
    s.scale = drawing_scale(d.insunits, metric, name);
    s.tolerance = millimetre_in_drawing_units(d.insunits);
    s.split = split;
    return frame_from_drawing(d, s, name);
}

TEST(Drawing, PortalDrawnByHandInMillimetres) {
    ImportedFrame f = import("portal_by_hand.dxf");
    const Geometry& g = f.geometry;
    ASSERT_EQ(g.nj(), 4);
    ASSERT_EQ(g.nm(), 3);
    // Expected places in metres, so 6000 in the drawing comes out as 6. Joints count from 1 and
    // these arrays from 0, hence x[j - 1].
    const float x[] = {0, 0, 6, 6}, y[] = {0, 4, 4, 0};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_FLOAT_EQ(g.joint(j).x, x[j - 1]);
        EXPECT_FLOAT_EQ(g.joint(j).y, y[j - 1]);
    }
    // Start point is end J; the right column is drawn bottom-up.
    EXPECT_EQ(g.member(3).jj, 4);
    EXPECT_EQ(g.member(3).jk, 3);
    ASSERT_EQ(g.nrs(), 2);
    // Section numbers count from 1 and the vector from 0: the beam's section 2 is rectangular[1].
    EXPECT_FLOAT_EQ(g.rectangular[1].h, 60);
    EXPECT_EQ(g.member(2).section, 2);
    ASSERT_EQ(g.nr(), 2);
    EXPECT_EQ(g.restraints[1].joint, 4);
    // The third code is the rotation; 1 holds it, as a FIXED support must.
    EXPECT_EQ(g.restraints[1].code[2], 1);
    // Handles stand in member order from 0, so member k's line is member_handles[k - 1].
    EXPECT_EQ(f.member_handles, (std::vector<std::string>{"1A", "1B", "1C"}));
    EXPECT_EQ(f.ignored.at("LINE on layer DIMENSIONS"), 1);
    // Joints 1-2-3-4 follow one another round the portal, so each member spans 1: 3 * 1 + 3 = 6.
    EXPECT_EQ(f.band_after, 6);
}

TEST(Drawing, TwoBaysWrittenByEzdxf) {
    ImportedFrame f = import("two_bays.dxf");
    const Geometry& g = f.geometry;
    EXPECT_EQ(g.nj(), 9);
    EXPECT_EQ(g.nm(), 10);  // the polyline gives two members
    // A member made from one segment of a polyline carries the polyline's handle and the segment's
    // number after a slash.
    EXPECT_EQ(f.member_handles[0].substr(f.member_handles[0].size() - 2), "/1");
    ASSERT_EQ(g.nrs(), 2);  // "SECTION 30x50" with blanks, SECTION-30x60
    ASSERT_EQ(g.nos(), 1);
    EXPECT_FLOAT_EQ(g.other[0].area, 0.12f);
    EXPECT_FLOAT_EQ(g.other[0].inertia, 0.0016f);
    // Both beams of the right bay are pinned at both ends.
    ASSERT_EQ(g.np(), 2);
    for (const PinnedMember& p : g.pinned) {
        // The two releases are added so that 2 can only mean both ends, if each is 0 or 1.
        EXPECT_EQ(p.release_j + p.release_k, 2);
        EXPECT_EQ(g.member(p.member).section, 2);
    }
    // Supports: a circle and a point FIXED, a point PINNED.
    ASSERT_EQ(g.nr(), 3);
    // The sum of the rotation codes counts the fixed supports without relying on the order of the
    // restraints: 1 + 1 + 0 = 2.
    int rotations = 0;
    for (const Restraint& r : g.restraints) rotations += r.code[2];
    EXPECT_EQ(rotations, 2);
    EXPECT_EQ(f.ignored.at("LINE on layer NOTES"), 1);
    EXPECT_EQ(f.ignored.at("TEXT"), 1);
    // A half-bandwidth of 12 allows joint numbers 3 apart along a member: 3 * 3 + 3.
    EXPECT_LE(f.band_after, 12);
}

TEST(Drawing, EnglishProjectGetsFeet) {
    ImportedFrame f = import("two_bays.dxf", false);
    float top = 0;
    for (const Joint& j : f.geometry.joints) top = std::max(top, j.y);
    // The highest joint lies at 7 m, which is about 22.97 ft in an English project.
    EXPECT_FLOAT_EQ(top, static_cast<float>(7 / 0.3048));
}

// The columns end on the beam drawn as one line: T-junctions, always joints. The brace crosses
// the middle column: left apart unless --split.
TEST(Drawing, TeeJointsAreJointsCrossingsOnlyWithSplit) {
    // Five lines (three columns, a beam, a brace) become seven members, as the beam alone is cut,
    // into three. The crossing is counted even though nothing is cut there, and it must not become
    // a joint.
    ImportedFrame apart = import("tee_joints.dxf");
    // The beam cut at the middle column's top and the brace's end: three pieces.
    EXPECT_EQ(apart.geometry.nm(), 7);
    EXPECT_EQ(apart.geometry.nj(), 8);
    EXPECT_EQ(apart.split_at_ends, 1);
    EXPECT_EQ(apart.crossings, 1);
    for (const Joint& j : apart.geometry.joints) EXPECT_FALSE(j.x == 5 && j.y == 1.5f);
    ImportedFrame f = import("tee_joints.dxf", true, true);
    // Beam cut at three columns and the brace's end, the middle column and the brace cut at
    // their crossing (5, 1.5).
    EXPECT_EQ(f.crossings, 1);
    // Two outer columns, two halves of the middle column, two of the brace and three pieces of the
    // beam make 9 members; the crossing adds one joint to the 8.
    EXPECT_EQ(f.geometry.nm(), 9);
    EXPECT_EQ(f.geometry.nj(), 9);
    bool crossing = false;
    // Exact comparison works here because 5 and 1.5 have exact values in single precision.
    for (const Joint& j : f.geometry.joints) crossing |= j.x == 5 && j.y == 1.5f;
    EXPECT_TRUE(crossing);
    EXPECT_EQ(f.geometry.nr(), 4);
}

// The smallest drawing with a unit and entities. DXF text alternates a group code line and a value
// line, so `entities` must hold whole pairs and end with a line end.
std::string lines_dxf(const std::string& entities, int insunits = 6) {
    return "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n" + std::to_string(insunits) +
           "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}
std::string line(const char* layer, double x1, double y1, double x2, double y2,
                 const char* h = "A1") {
    // Coordinates are written in the stream's default format of six significant digits, so
    // 3.0000001 goes out as 3.
    std::ostringstream o;
    o << "0\nLINE\n5\n"
      << h << "\n8\n"
      << layer << "\n10\n"
      << x1 << "\n20\n"
      << y1 << "\n11\n"
      << x2 << "\n21\n"
      << y2 << "\n";
    return o.str();
}
std::string point(const char* layer, double x, double y) {
    std::ostringstream o;
    o << "0\nPOINT\n8\n" << layer << "\n10\n" << x << "\n20\n" << y << "\n";
    return o.str();
}

TEST(Drawing, LineEndsWithinTheToleranceAreOneJoint) {
    // The beam stops 0.5 mm short of the column top (drawing in millimetres).
    std::string text = lines_dxf(line("SECTION-30x50", 0, 0, 0, 3000, "A1") +
                                     line("SECTION-30x50", 0.5, 3000, 4000, 3000, "A2") +
                                     line("SECTION-30x50", 4000, 0, 4000, 3000, "A3") +
                                     point("FIXED", 0, 0) + point("FIXED", 4000, 0),
                                 4);
    std::filesystem::path file = std::filesystem::temp_directory_path() / "kaldex-gap-drawing.dxf";
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // read_dxf opens the file.
    std::ofstream(file, std::ios::binary) << text;
    Drawing d = read_dxf(file);
    std::filesystem::remove(file);
    DrawingSettings s;
    s.scale = drawing_scale(d.insunits, true, "gap.dxf");
    s.tolerance = millimetre_in_drawing_units(d.insunits);
    ImportedFrame f = frame_from_drawing(d, s, "gap.dxf");
    EXPECT_EQ(f.geometry.nj(), 4);
    EXPECT_FLOAT_EQ(f.geometry.joint(f.geometry.member(2).jj).x, 0);  // the first end met stays
    // At 0.1 mm the 0.5 mm gap is wider than the tolerance, so the beam no longer meets the column
    // and the drawing is refused.
    s.tolerance = 0.1;
    EXPECT_THROW(frame_from_drawing(d, s, "gap.dxf"), DataError);
}

TEST(Drawing, UnitsOfTheDrawing) {
    struct Units {
        int insunits;
        bool metric;
        double scale, tolerance;
    };
    // Scale is project units per drawing unit and tolerance is one millimetre in drawing units. An
    // inch is 1/12 ft in an English project and 0.0254 m in a metric one, yet its tolerance is
    // 1/25.4 in both. Code 0, no unit, is taken as metres in a metric project.
    const Units cases[] = {
        {0, true, 1, 0.001},           {6, true, 1, 0.001},
        {4, true, 0.001, 1},           {5, true, 0.01, 0.1},
        {1, true, 0.0254, 1 / 25.4},   {2, true, 0.3048, 1 / 304.8},
        {2, false, 1, 1 / 304.8},      {1, false, 1.0 / 12, 1 / 25.4},
        {6, false, 1 / 0.3048, 0.001},
    };
    for (const Units& u : cases) {
        SCOPED_TRACE(u.insunits);
        EXPECT_NEAR(drawing_scale(u.insunits, u.metric, "x.dxf"), u.scale, 1e-12);
        EXPECT_NEAR(millimetre_in_drawing_units(u.insunits), u.tolerance, 1e-12);
    }
}

TEST(Drawing, BlockDefinitionsAreNotTheFrame) {
    std::string frame = line("SECTION-30x50", 0, 0, 0, 3, "A1") +
                        line("SECTION-30x50", 0, 3, 4, 3, "A2") + point("FIXED", 0, 0);
    // The block's line is on a section layer too, so only its place inside the block keeps it out
    // of the frame.
    std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nTITLE\n70\n0\n10\n0\n20\n0\n" +
                       line("SECTION-30x50", 10, 10, 20, 10, "B1") +
                       "0\nENDBLK\n8\n0\n0\nENDSEC\n" + "0\nSECTION\n2\nENTITIES\n" + frame +
                       "0\nENDSEC\n0\nEOF\n";
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / "kaldex-block-drawing.dxf";
    std::ofstream(file, std::ios::binary) << text;
    Drawing d = read_dxf(file);
    std::filesystem::remove(file);
    ImportedFrame f = frame_from_drawing(d, DrawingSettings{}, "blocks.dxf");
    EXPECT_EQ(f.geometry.nm(), 2);
    EXPECT_EQ(f.ignored.at("LINE in a block"), 1);
}

TEST(Drawing, RefusedDrawings) {
    // Two sound members without a support. Most cases add to this the one fault they are named
    // for, so that no other refusal comes first.
    const std::string frame =
        line("SECTION-30x50", 0, 0, 0, 3, "A1") + line("SECTION-30x50", 0, 3, 4, 3, "A2");
    const std::string portal_text = file_text(data("portal_by_hand.dxf"));
    struct Bad {
        const char* what;
        std::string text;
        const char* message;
    };
    // The duplicated line is drawn in the opposite direction to A2, so the check must ignore
    // direction. The binary text needs its length of 22 given, as it holds a zero byte that would
    // end a plain literal.
    const Bad cases[] = {
        {"no line", lines_dxf(point("FIXED", 0, 0)), "has no LINE"},
        {"no member line", lines_dxf(line("WALLS", 0, 0, 1, 0) + point("FIXED", 0, 0)),
         "no LINE is on a section layer"},
        {"truncated", portal_text.substr(0, portal_text.size() / 2), "incomplete"},
        {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x01\x02", "binary DXF"},
        {"duplicated line",
         lines_dxf(frame + line("SECTION-30x50", 4, 3, 0, 3, "A3") + point("FIXED", 0, 0)),
         "lines A2 and A3 both join"},
        {"zero length",
         lines_dxf(frame + line("SECTION-30x50", 4, 3, 4, 3.0000001, "A9") + point("FIXED", 0, 0)),
         "line A9 on layer SECTION-30x50 has zero length"},
        {"no supports", lines_dxf(frame), "has no supports"},
        {"support off the frame", lines_dxf(frame + point("FIXED", 9, 9)),
         "FIXED support at (9, 9) is at no line end"},
        {"two supports at a joint", lines_dxf(frame + point("FIXED", 0, 0) + point("PINNED", 0, 0)),
         "two different supports"},
        {"bad section layer", lines_dxf(line("SECTION-30", 0, 0, 1, 0)),
         "layer SECTION-30 is not a section layer"},
        {"unknown unit", lines_dxf(frame + point("FIXED", 0, 0), 14), "$INSUNITS 14"},
    };
    std::filesystem::path file = std::filesystem::temp_directory_path() / "kaldex-bad-drawing.dxf";
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(file, std::ios::binary) << c.text;
        // The refusal may come from reading, from the unit or from building the frame, so all
        // three steps are inside the try. FAIL leaves the whole test at the first drawing that is
        // taken.
        try {
            Drawing d = read_dxf(file);
            DrawingSettings s;
            s.scale = drawing_scale(d.insunits, true, "bad.dxf");
            frame_from_drawing(d, s, "bad.dxf");
            FAIL() << "taken";
        } catch (const DataError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
            // A refusal is shown as a single line, so its message must hold no line end.
            EXPECT_EQ(m.find('\n'), std::string::npos) << m;
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace kaldex
