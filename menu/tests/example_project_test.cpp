// The hand-written example project reads back through the suite's own readers and writers
// unchanged: the derived values of the geometry are right and the load and point files agree.
#include <gtest/gtest.h>

#include <set>

#include "common/config.h"
#include "common/geometry.h"
#include "common/loads.h"
#include "common/project_files.h"

namespace kaldex {
namespace {

Config example_drive() {
    Config cfg;
    cfg.root = std::filesystem::path(KALDEX_SOURCE_DIR) / "menu" / "example";
    cfg.drive = 'B';
    return cfg;  // metric
}

TEST(ExampleProject, GeometryCarriesTheDerivedValuesOfItsData) {
    Config cfg = example_drive();
    ProjectFile f = geometry_file(cfg);
    Geometry g = read_geometry(f);
    const std::string stored = geometry_text(g);
    derive(g, cfg);
    EXPECT_EQ(geometry_text(g), stored);
    EXPECT_EQ(read_file(f), stored);

    // Two bays, one storey: three columns fixed at their base, two beams on top.
    EXPECT_EQ(g.nj(), 6);
    EXPECT_EQ(g.nm(), 5);
    for (int m = 1; m <= 3; ++m) {
        EXPECT_EQ(g.member(m).cos, 0);
        EXPECT_EQ(g.joint(g.member(m).jj).y, 0);
        EXPECT_TRUE(g.is_restrained(g.member(m).jj));
        EXPECT_EQ(g.restraint_of(g.member(m).jj).code[2], 1);
        EXPECT_FALSE(g.is_restrained(g.member(m).jk));
    }
    for (int m = 4; m <= 5; ++m) EXPECT_EQ(g.member(m).cos, 1);
}

TEST(ExampleProject, LoadFilesReadBackAsWrittenAndListTheirMembers) {
    Config cfg = example_drive();
    Geometry g = read_geometry(geometry_file(cfg));
    for (int c = 1; c <= kCases; ++c) {
        SCOPED_TRACE(kCaseCodes[c]);
        ProjectFile load = load_file(cfg, c);
        ProjectFile punt = point_file(cfg, c);
        EXPECT_TRUE(empty_or_missing(empo_file(cfg, c)));
        EXPECT_TRUE(empty_or_missing(solu_file(cfg, c)));
        bool entered = c <= 3;  // DEAD, LIVE, WIND
        ASSERT_EQ(empty_or_missing(load), !entered);
        ASSERT_EQ(empty_or_missing(punt), !entered);
        if (!entered) continue;
        bool temperature = c == kTemperatureCase;
        std::optional<LoadFile> lf = read_load_file(load, temperature, g.nj(), g.nm());
        ASSERT_TRUE(lf);
        EXPECT_EQ(load_file_text(*lf, temperature), read_file(load));
        // The point file lists each loaded member once, in the order of the records.
        std::vector<int> members;
        for (const LoadGroupRecord& r : lf->records) {
            for (int e : r.members) {
                int m = std::abs(e);
                if (std::find(members.begin(), members.end(), m) == members.end()) {
                    members.push_back(m);
                }
                // Vertical loads on the beams, horizontal loads on the columns.
                EXPECT_EQ(r.horizontal(), g.member(m).cos == 0) << "member " << m;
            }
        }
        EXPECT_EQ(read_point_file(punt, g.nm()), members);
        EXPECT_EQ(point_file_text(members), read_file(punt));
    }
    EXPECT_TRUE(empty_or_missing(equation_table_file(cfg)));
}

}  // namespace
}  // namespace kaldex
