#include "analysis/band_factorization.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace kaldex::analysis {

namespace {

// Four single-precision values worked side by side; each lane is rounded as the same scalar
// operation would be (products and differences are never fused: -ffp-contract=off).
using Lanes = float __attribute__((vector_size(16)));

Lanes load(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The sixteen sums of a block, once their terms from the rows above the block are in t, finish
// inside the block: each g[k + j] is final, then taken out of the later ones in turn.
inline void finish_block(float* const* row, float* g, int k, float* t) {
    // Unrolled whole, so that the sixteen sums stay in registers.
#pragma GCC unroll 16
    for (int j = 0; j < 16; ++j) {
        g[k + j] = t[j];
        const float* u = row[k + j];
#pragma GCC unroll 16
        for (int later = j + 1; later < 16; ++later) t[later] = t[later] - u[later - j] * t[j];
    }
}

// The terms of a block of sixteen sums from the rows above it, four lanes at a time.
void block_terms(float* const* row, const float* g, int k, float* t) {
    Lanes t0 = load(g + k), t1 = load(g + k + 4), t2 = load(g + k + 8), t3 = load(g + k + 12);
    for (int l = 0; l < k; ++l) {
        const float* u = row[l] + (k - l);
        const Lanes gl = Lanes{} + g[l];
        t0 = t0 - load(u) * gl;
        t1 = t1 - load(u + 4) * gl;
        t2 = t2 - load(u + 8) * gl;
        t3 = t3 - load(u + 12) * gl;
    }
    std::memcpy(t, &t0, sizeof t0);
    std::memcpy(t + 4, &t1, sizeof t1);
    std::memcpy(t + 8, &t2, sizeof t2);
    std::memcpy(t + 12, &t3, sizeof t3);
}

// The same with eight lanes where the processor has them (AVX2, still no fused operations):
// every lane does the same operations in the same order, so the sums are the same to the bit.
using WideLanes = float __attribute__((vector_size(32)));

__attribute__((target("avx2"))) void wide_block_terms(float* const* row, const float* g, int k,
                                                      float* t) {
    WideLanes t0, t1;
    std::memcpy(&t0, g + k, sizeof t0);
    std::memcpy(&t1, g + k + 8, sizeof t1);
    for (int l = 0; l < k; ++l) {
        const float* u = row[l] + (k - l);
        const WideLanes gl = WideLanes{} + g[l];
        WideLanes u0, u1;
        std::memcpy(&u0, u, sizeof u0);
        std::memcpy(&u1, u + 8, sizeof u1);
        t0 = t0 - u0 * gl;
        t1 = t1 - u1 * gl;
    }
    std::memcpy(t, &t0, sizeof t0);
    std::memcpy(t + 8, &t1, sizeof t1);
}

// Column reduction of the column whose rows m..i are row[0..n-1] and whose values are g:
// g[k] -= sum over l = 0..k-1 of u(l, k) * g[l] for k = 1..n-2, where u(l, k) is row l at
// offset k - l + 1. Sixteen sums, then four, are carried together: each still subtracts its
// terms one by one in ascending l, the later ones taking the final g[k] of the earlier ones at
// their turn, so every g[k] is the same to the bit as when it is reduced alone.
void reduce_column(float* const* row, float* g, int n, bool wide) {
    int k = 1;
    for (; k + 15 < n - 1; k += 16) {
        float t[16];
        if (wide)
            wide_block_terms(row, g, k, t);
        else
            block_terms(row, g, k, t);
        finish_block(row, g, k, t);
    }
    for (; k + 3 < n - 1; k += 4) {
        float t0 = g[k], t1 = g[k + 1], t2 = g[k + 2], t3 = g[k + 3];
        for (int l = 0; l < k; ++l) {
            const float* u = row[l] + (k - l);
            const float gl = g[l];
            t0 = t0 - u[0] * gl;
            t1 = t1 - u[1] * gl;
            t2 = t2 - u[2] * gl;
            t3 = t3 - u[3] * gl;
        }
        g[k] = t0;
        t1 = t1 - row[k][1] * t0;
        t2 = t2 - row[k][2] * t0;
        t3 = t3 - row[k][3] * t0;
        g[k + 1] = t1;
        t2 = t2 - row[k + 1][1] * t1;
        t3 = t3 - row[k + 1][2] * t1;
        g[k + 2] = t2;
        t3 = t3 - row[k + 2][1] * t2;
        g[k + 3] = t3;
    }
    for (; k < n - 1; ++k) {
        float t = g[k];
        for (int l = 0; l < k; ++l) t = t - row[l][k - l] * g[l];
        g[k] = t;
    }
}

}  // namespace

long factorize_band(BandWindow& band, RowStore* store, const std::function<void(long)>& on_row) {
    const long nf = band.rows();
    const int nb = band.width();
    if (!(band.row(1)[0] > 0)) return 1;
    if (!band.fits() && store == nullptr) throw std::logic_error("band window without a store");
    // Rows written out per window move: the last NB - 1 rows stay, the next columns need them.
    const long shift = band.capacity() - nb + 1;

    // For column i: the rows m..i it touches, and its values a(l, i) gathered (g[l - m]).
    std::vector<float*> row(static_cast<std::size_t>(nb));
    std::vector<float> g(static_cast<std::size_t>(nb));
    const bool wide = __builtin_cpu_supports("avx2");
    for (long i = 2; i <= nf; ++i) {
        if (i > band.last()) band.advance(*store, shift);
        if (on_row) on_row(i);
        const long m = std::max(1L, i - nb + 1);
        const int n = static_cast<int>(i - m + 1);
        band.rows(m, n, row.data());
        for (int t = 0; t < n; ++t) g[t] = row[t][n - 1 - t];
        reduce_column(row.data(), g.data(), n, wide);
        // Pivot: d(i) = a(i, i) - sum of a(l, i) * u(l, i), with u(l, i) = a(l, i) / d(l).
        float t = g[n - 1];
        for (int l = 0; l < n - 1; ++l) {
            const float q = g[l] / row[l][0];
            t = t - g[l] * q;
            g[l] = q;
        }
        if (!(t > 0)) return i;
        g[n - 1] = t;
        for (int l = 0; l < n; ++l) row[l][n - 1 - l] = g[l];
    }
    return 0;
}

}  // namespace kaldex::analysis
