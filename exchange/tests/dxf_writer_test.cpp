// The frame drawing: read back by the importer as the same frame, and by ezdxf (a second DXF
// library) with the layers and entities it should have.
#include "exchange/dxf_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "exchange/dxf_reader.h"
#include "exchange/frame_from_drawing.h"
#include "exchange/json_model.h"
#include "test_files.h"

namespace kaldex {
namespace {

// The portal of portal.json with one of each feature the plain frame lacks: a released member end,
// a section given by its properties and a pinned foot. The writer must carry all three through
// layer names and points.
Geometry portal_with_releases() {
    Geometry g = model_from_json(test::file_text(test::exchange_data("portal.json")), "portal.json")
                     .geometry;
    g.pinned.push_back({2, 0, 1});
    g.other.push_back({0.0016f, 0.12f});
    // Section numbers run through the two rectangular sections first, so 3 is the first of
    // g.other.
    g.member(3).section = 3;
    g.restraints[1].code[2] = 0;  // the right foot pinned
    Config c;
    // Derived only after the edits, so that the computed values belong to the changed frame.
    derive(g, c);
    return g;
}

std::filesystem::path written(const std::string& text) {
    std::filesystem::path p = std::filesystem::temp_directory_path() / "kaldex-written-frame.dxf";
    // The unnamed stream is closed at the end of this statement, so the file is complete before a
    // reader opens it.
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

TEST(DxfWriter, ReadsBackAsTheSameFrame) {
    Geometry g = portal_with_releases();
    // The extra layer is one line through three points, which the drawing holds as two LINE
    // entities; the ignored count below relies on that.
    std::filesystem::path p =
        written(frame_dxf(g, true, {{"DEFLECTED-DEAD", 1, {{{0, 0}, {0.1, 2}, {0, 4}}}}}));
    Drawing d = read_dxf(p);
    EXPECT_EQ(d.insunits, 6);
    DrawingSettings s;
    ImportedFrame f = frame_from_drawing(d, s, "frame.dxf");
    const Geometry& back = f.geometry;
    ASSERT_EQ(back.nj(), g.nj());
    ASSERT_EQ(back.nm(), g.nm());
    for (int m = 1; m <= g.nm(); ++m) {
        SCOPED_TRACE(m);
        // Coordinates are reached through each member's own end numbers, so the check does not
        // depend on both frames numbering their joints alike.
        EXPECT_EQ(back.joint(back.member(m).jj).x, g.joint(g.member(m).jj).x);
        EXPECT_EQ(back.joint(back.member(m).jk).y, g.joint(g.member(m).jk).y);
    }
    ASSERT_EQ(back.nrs(), 2);
    ASSERT_EQ(back.nos(), 1);
    EXPECT_EQ(back.other[0].area, 0.12f);
    ASSERT_EQ(back.np(), 1);
    EXPECT_EQ(back.pinned[0].member, 2);
    EXPECT_EQ(back.pinned[0].release_k, 1);
    ASSERT_EQ(back.nr(), 2);
    // One foot is fixed and one pinned, so the rotation codes add up to 1 whichever support comes
    // first.
    EXPECT_EQ(back.restraints[0].code[2] + back.restraints[1].code[2], 1);
    // Numbers, symbols, points and the result layer are no frame.
    EXPECT_EQ(f.ignored.at("LINE on layer DEFLECTED-DEAD"), 2);
    EXPECT_GT(f.ignored.at("LINE on layer SUPPORT-SYMBOLS"), 0);
    EXPECT_EQ(f.ignored.at("POINT on layer JOINTS"), 4);
    // Four joint numbers and three member numbers.
    EXPECT_EQ(f.ignored.at("TEXT"), 7);
    std::filesystem::remove(p);
}

TEST(DxfWriter, EzdxfReadsTheLayers) {
    if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "no python3";
    std::filesystem::path p = written(frame_dxf(portal_with_releases(), true));
    std::filesystem::path out = p.string() + ".txt";
    // The Python text stands inside double quotes for the shell, so it uses single quotes only. It
    // prints one line for each pair of entity type and layer, with its count.
    std::string cmd =
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "counts = {}\n"
        "for e in doc.modelspace():\n"
        "    k = e.dxftype() + ' ' + e.dxf.layer\n"
        "    counts[k] = counts.get(k, 0) + 1\n"
        "for k in sorted(counts): print(k, counts[k])\n"
        "\" " +
        p.string() + " > " + out.string() + " 2>&1";
    // Tried before the real command, so that a machine without the library skips the test and a
    // drawing ezdxf cannot read still fails it.
    if (std::system(("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null")) != 0)
        GTEST_SKIP() << "no ezdxf";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string listing = test::file_text(out);
    // The line end closes each count: without it "POINT JOINTS 4" would also match 40. One of the
    // two 30x40 columns was moved to the PROPS section, which leaves one line on the 30x40 layer.
    for (const char* expected :
         {"LINE SECTION-30x40 1\n", "LINE SECTION-30x60-PIN-K 1\n", "LINE PROPS-A0.12-I0.0016 1\n",
          "POINT FIXED 1\n", "POINT PINNED 1\n", "POINT JOINTS 4\n", "TEXT JOINT-NUMBERS 4\n",
          "TEXT MEMBER-NUMBERS 3\n"})
        EXPECT_NE(listing.find(expected), std::string::npos) << expected << "\n" << listing;
    std::filesystem::remove(p);
    std::filesystem::remove(out);
}

}  // namespace
}  // namespace kaldex
