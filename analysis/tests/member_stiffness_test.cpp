// Member stiffness against the textbook matrices, and its assembly into the band: in the band
// area and, past it, on disk through the element-update view.
#include "analysis/member_stiffness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "analysis/band_store.h"
#include "analysis/band_window.h"
#include "analysis/tests/in_memory_analysis.h"
#include "fixtures/frame_builder.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::analysis {
namespace {

using Matrix6 = std::array<std::array<double, 6>, 6>;

// Local stiffness in member axes for the end conditions, turned to global axes: T^T k T.
Matrix6 textbook_global(double e, double a, double i, double l, double c, double s, bool pin_j,
                        bool pin_k) {
    Matrix6 k{};
    const double ea = e * a / l;
    k[0][0] = k[3][3] = ea;
    k[0][3] = k[3][0] = -ea;
    if (!pin_j && !pin_k) {
        const double k12 = 12 * e * i / (l * l * l), k6 = 6 * e * i / (l * l), k4 = 4 * e * i / l,
                     k2 = 2 * e * i / l;
        k[1][1] = k[4][4] = k12;
        k[1][4] = k[4][1] = -k12;
        k[1][2] = k[2][1] = k[1][5] = k[5][1] = k6;
        k[4][2] = k[2][4] = k[4][5] = k[5][4] = -k6;
        k[2][2] = k[5][5] = k4;
        k[2][5] = k[5][2] = k2;
    } else if (pin_j != pin_k) {
        const int rot = pin_j ? 5 : 2;  // the rotation that keeps stiffness
        const double k3 = 3 * e * i / (l * l * l), k3l = 3 * e * i / (l * l), k3r = 3 * e * i / l;
        k[1][1] = k[4][4] = k3;
        k[1][4] = k[4][1] = -k3;
        k[1][rot] = k[rot][1] = k3l;
        k[4][rot] = k[rot][4] = -k3l;
        k[rot][rot] = k3r;
    }
    const double t[3][3] = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
    auto tt = [&](int r, int q) { return r / 3 == q / 3 ? t[r % 3][q % 3] : 0.0; };
    Matrix6 g{};
    for (int p = 0; p < 6; ++p) {
        for (int q = 0; q < 6; ++q) {
            for (int r = 0; r < 6; ++r) {
                for (int u = 0; u < 6; ++u) g[p][q] += tt(r, p) * k[r][u] * tt(u, q);
            }
        }
    }
    return g;
}

TEST(MemberStiffness, MatchesTheTextbookMatrixForEveryEndCondition) {
    struct Case {
        float c, s;
        int release_j, release_k;
    };
    const Case cases[] = {{1, 0, 0, 0},        {0.6f, 0.8f, 0, 0},  {0, 1, 1, 0},
                          {-0.8f, 0.6f, 1, 0}, {0.6f, -0.8f, 0, 1}, {1, 0, 0, 1},
                          {0.6f, 0.8f, 1, 1},  {0, -1, 1, 1}};
    const float e = 2.5e9f, l = 5, area = 0.18f, inertia = 0.0054f;
    for (const Case& cs : cases) {
        SCOPED_TRACE(testing::Message() << "c " << cs.c << " s " << cs.s << " releases "
                                        << cs.release_j << cs.release_k);
        Member m;
        m.length = l;
        m.cos = cs.c;
        m.sin = cs.s;
        m.area = area;
        m.inertia = inertia;
        m.release_j = cs.release_j;
        m.release_k = cs.release_k;
        const MemberStiffness k = member_stiffness(m, e);
        const Matrix6 ref =
            textbook_global(e, area, inertia, l, cs.c, cs.s, cs.release_j, cs.release_k);
        double largest = 0;
        for (const auto& row : ref) {
            for (double v : row) largest = std::max(largest, std::fabs(v));
        }
        for (int i = 0; i < 6; ++i) {
            for (int j = i; j < 6; ++j) {
                EXPECT_NEAR(k.k[i][j], ref[i][j], 1e-6 * largest) << "k" << i + 1 << j + 1;
            }
        }
    }
}

TEST(BandAssembly, RestrainedFreedomsAreDroppedAndTermsLandAtTheirOffsets) {
    // One horizontal member, end J fully fixed: only the three freedoms of end K remain.
    const Geometry g =
        test::small_frame({{0, 0}, {4, 0}}, {{1, 2, 0.1f, 0.001f}}, {{1, {1, 1, 1}}});
    const std::vector<int> eq = equation_numbers(g);
    EXPECT_EQ(eq, (std::vector<int>{4, 5, 6, 1, 2, 3}));
    BandWindow band(3, g.nb, 3 * g.nb);
    const MemberStiffness k = member_stiffness(g.member(1), 2.5e9f);
    assemble_member(k, member_freedoms(g.member(1)), eq, band, nullptr);
    const float expected[3][6] = {{k.k[3][3], k.k[3][4], k.k[3][5], 0, 0, 0},
                                  {k.k[4][4], k.k[4][5], 0, 0, 0, 0},
                                  {k.k[5][5], 0, 0, 0, 0, 0}};
    ASSERT_EQ(g.nb, 6);
    for (int r = 1; r <= 3; ++r) {
        for (int c = 0; c < 6; ++c) EXPECT_EQ(band.row(r)[c], expected[r - 1][c]) << r << " " << c;
    }
}

// Assembles every member into a band whose area holds `area` values, rows past it in `disk`.
void assemble(const Geometry& g, BandWindow& band, RowStore* disk) {
    const std::vector<int> eq = equation_numbers(g);
    for (const Member& m : g.members) {
        assemble_member(member_stiffness(m, g.e * 10000), member_freedoms(m), eq, band, disk);
    }
}

TEST(BandAssembly, RowsOnDiskEqualTheWholeBandInMemoryBitForBit) {
    test::ProjectFolder folder;
    const Config cfg = folder.config();
    frames::GridFrame layout;
    layout.joints_per_level = 32;  // NB = 99: 99 rows in the band area
    layout.levels = 4;
    layout.braces = 9;
    Geometry g = frames::grid_frame(layout, cfg).geometry;
    // One restrained X more makes NF odd, so NF * NB is odd and the last pair of the
    // element-update view is a single value.
    g.restraints.push_back({g.nj(), {1, 0, 0}});
    derive(g, cfg);
    const long nf = g.nf();
    ASSERT_EQ(g.nb, 99);
    ASSERT_EQ(nf * g.nb % 2, 1);

    BandWindow whole(nf, g.nb, nf * g.nb);
    assemble(g, whole, nullptr);

    BandWindow in_memory_rows(nf, g.nb);
    ASSERT_EQ(in_memory_rows.capacity(), 99);
    MemoryRowStore memory(nf, g.nb);
    assemble(g, in_memory_rows, &memory);

    BandWindow file_rows(nf, g.nb);
    const ProjectFile f = project_file(cfg, "BANDFACT.DAT");
    {
        BandFile disk(f, g.nb);
        std::vector<float> zeros(static_cast<std::size_t>((nf - 99) * g.nb), 0.0f);
        disk.write_rows(100, zeros);
        disk.open_element_view();
        assemble(g, file_rows, &disk);
    }
    // The file holds exactly the rows past the band area: the single last value was not
    // padded into a whole pair.
    EXPECT_EQ(std::filesystem::file_size(f.path), static_cast<std::uintmax_t>(nf * g.nb * 4));

    BandFile disk(f, g.nb, BandFile::Access::read);
    std::vector<float> row(static_cast<std::size_t>(g.nb)), mem_row(row.size());
    for (long r = 1; r <= nf; ++r) {
        const float* expected = whole.row(r);
        if (r <= 99) {
            ASSERT_EQ(std::memcmp(in_memory_rows.row(r), expected, row.size() * 4), 0)
                << "row " << r;
            ASSERT_EQ(std::memcmp(file_rows.row(r), expected, row.size() * 4), 0) << "row " << r;
        } else {
            disk.read_rows(r, row);
            memory.read_rows(r, mem_row);
            ASSERT_EQ(std::memcmp(row.data(), expected, row.size() * 4), 0) << "row " << r;
            ASSERT_EQ(std::memcmp(mem_row.data(), expected, row.size() * 4), 0) << "row " << r;
        }
    }
}

}  // namespace
}  // namespace kaldex::analysis
