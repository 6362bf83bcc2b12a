// The band factorization and the substitutions: the worked 2 x 2 example, singular pivots, and
// the window (rows moving through the band area and a row store) against a literal column
// reduction over the whole band, bit for bit.
#include "analysis/band_factorization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "analysis/band_solution.h"
#include "analysis/band_store.h"
#include "analysis/band_window.h"

namespace kaldex::analysis {
namespace {

// The whole band, row r at (r - 1) * NB; a(x, y) for x <= y is row x at offset y - x + 1.
struct DenseBand {
    long nf;
    int nb;
    std::vector<float> v;
    float& a(long x, long y) { return v[static_cast<std::size_t>((x - 1) * nb + (y - x))]; }
};

// The factorization written out as the method states it, on the whole band at once.
long literal_factorization(DenseBand& m) {
    if (!(m.a(1, 1) > 0)) return 1;
    for (long i = 2; i <= m.nf; ++i) {
        const long lo = std::max(1L, i - m.nb + 1);
        for (long k = 2; k <= i - 1; ++k) {
            if (!(lo <= k - 1)) continue;
            float t = m.a(k, i);
            for (long l = lo; l <= k - 1; ++l) t = t - m.a(l, k) * m.a(l, i);
            m.a(k, i) = t;
        }
        float t = m.a(i, i);
        for (long l = lo; l <= i - 1; ++l) {
            const float q = m.a(l, i) / m.a(l, l);
            t = t - m.a(l, i) * q;
            m.a(l, i) = q;
        }
        if (!(t > 0)) return i;
        m.a(i, i) = t;
    }
    return 0;
}

// Forward substitution in its column form, scaling, back substitution.
std::vector<float> literal_solution(DenseBand& f, std::vector<float> b) {
    const long nf = f.nf;
    std::vector<float> x(b.size());
    for (long i = 1; i <= nf; ++i) {
        float t = b[static_cast<std::size_t>(i - 1)];
        for (long k = std::max(1L, i - f.nb + 1); k <= i - 1; ++k)
            t = t - f.a(k, i) * x[static_cast<std::size_t>(k - 1)];
        x[static_cast<std::size_t>(i - 1)] = t;
    }
    for (long i = 1; i <= nf; ++i)
        x[static_cast<std::size_t>(i - 1)] = x[static_cast<std::size_t>(i - 1)] / f.a(i, i);
    for (long i = nf; i >= 1; --i) {
        float t = x[static_cast<std::size_t>(i - 1)];
        for (long j = i + 1; j <= std::min(i + f.nb - 1, nf); ++j)
            t = t - f.a(i, j) * x[static_cast<std::size_t>(j - 1)];
        x[static_cast<std::size_t>(i - 1)] = t;
    }
    return x;
}

// A symmetric, diagonally dominant band with random terms (positive definite).
DenseBand random_band(long nf, int nb, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> term(-1.0f, 1.0f);
    DenseBand m{nf, nb, std::vector<float>(static_cast<std::size_t>(nf * nb), 0.0f)};
    std::vector<float> row_sum(static_cast<std::size_t>(nf), 0.0f);
    for (long r = 1; r <= nf; ++r) {
        for (long c = r + 1; c <= std::min(nf, r + nb - 1); ++c) {
            const float v = term(gen);
            m.a(r, c) = v;
            row_sum[static_cast<std::size_t>(r - 1)] += std::fabs(v);
            row_sum[static_cast<std::size_t>(c - 1)] += std::fabs(v);
        }
    }
    for (long r = 1; r <= nf; ++r)
        m.a(r, r) = row_sum[static_cast<std::size_t>(r - 1)] + 1.0f + term(gen) * 0.5f;
    return m;
}

// The band put into a window of `area` values: rows 1..R in it, the others in the store.
void place(const DenseBand& m, BandWindow& band, RowStore& store) {
    for (long r = 1; r <= m.nf; ++r) {
        std::span<const float> row(m.v.data() + (r - 1) * m.nb, static_cast<std::size_t>(m.nb));
        if (band.resident(r))
            std::copy(row.begin(), row.end(), band.row(r));
        else
            store.write_rows(r, row);
    }
}

TEST(BandFactorization, TwoByTwoExampleFactorsAndSolves) {
    BandWindow band(2, 2, kBandArea);
    band.row(1)[0] = 4;
    band.row(1)[1] = 2;
    band.row(2)[0] = 3;
    std::vector<long> rows;
    EXPECT_EQ(factorize_band(band, nullptr, [&](long i) { rows.push_back(i); }), 0);
    EXPECT_EQ(rows, std::vector<long>{2});
    MemoryRowStore stored(2, 2);
    band.store(stored);
    EXPECT_EQ(stored.values(), (std::vector<float>{4, 0.5f, 2, 0}));

    std::vector<float> x = {6, 5};  // forward (6, 2), scaled (1.5, 1), back (1, 1)
    solve_band(band, nullptr, x);
    EXPECT_EQ(x, (std::vector<float>{1, 1}));
}

TEST(BandFactorization, APivotNotAboveZeroIsReportedAtItsRow) {
    struct Case {
        const char* what;
        std::vector<float> band;  // two rows of NB = 2
        long row;
        std::vector<long> progress;
    };
    const Case cases[] = {{"no stiffness at the first freedom", {0, 0, 1, 0}, 1, {}},
                          {"zero pivot at row 2", {1, 1, 1, 0}, 2, {2}},
                          {"negative pivot at row 2", {1, 2, 1, 0}, 2, {2}},
                          {"positive definite", {2, 1, 2, 0}, 0, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BandWindow band(2, 2);
        std::copy(c.band.begin(), c.band.begin() + 2, band.row(1));
        std::copy(c.band.begin() + 2, c.band.end(), band.row(2));
        std::vector<long> rows;
        EXPECT_EQ(factorize_band(band, nullptr, [&](long i) { rows.push_back(i); }), c.row);
        EXPECT_EQ(rows, c.progress);
    }
}

TEST(BandFactorization, WindowedFactorAndSolutionsEqualTheLiteralMethodBitForBit) {
    struct Case {
        long nf;
        int nb;
        long area;  // values in the band area
    };
    const Case cases[] = {
        {1, 1, kBandArea},     // a single equation
        {37, 4, 37 * 4},       // fits: the window never moves
        {20, 3, 12},           // R = 4: two rows leave per move
        {50, 5, 25},           // R = NB: one row per move
        {61, 7, 100},          // R = 14, shift 8, the last move partly past NF
        {300, 99, kBandArea},  // the widest band: R = 99, one row per move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "NF " << c.nf << " NB " << c.nb << " area " << c.area);
        DenseBand reference = random_band(c.nf, c.nb, static_cast<unsigned>(c.nf * 131 + c.nb));
        BandWindow band(c.nf, c.nb, c.area);
        MemoryRowStore store(c.nf, c.nb);
        place(reference, band, store);
        ASSERT_EQ(literal_factorization(reference), 0);
        ASSERT_EQ(factorize_band(band, &store, {}), 0);
        band.store(store);
        ASSERT_EQ(std::memcmp(store.values().data(), reference.v.data(), reference.v.size() * 4),
                  0);

        // Three load cases at once, each as the literal method solves it alone.
        std::mt19937 gen(7);
        std::uniform_real_distribution<float> load(-100, 100);
        std::vector<std::vector<float>> b(3, std::vector<float>(static_cast<std::size_t>(c.nf)));
        for (auto& v : b) std::generate(v.begin(), v.end(), [&] { return load(gen); });
        std::vector<std::vector<float>> x = b;
        const std::vector<std::span<float>> all = {x[0], x[1], x[2]};
        BandWindow solving(c.nf, c.nb, c.area);
        solving.load(store, 1);
        solve_band(solving, &store, all);
        for (std::size_t k = 0; k < b.size(); ++k) {
            const std::vector<float> expected = literal_solution(reference, b[k]);
            ASSERT_EQ(std::memcmp(x[k].data(), expected.data(), expected.size() * 4), 0)
                << "case " << k;
        }
    }
}

}  // namespace
}  // namespace kaldex::analysis
