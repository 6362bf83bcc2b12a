#include "analysis/band_solution.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kaldex::analysis {

namespace {

// Four single-precision values worked side by side; each lane is rounded as the same scalar
// operation would be (products and differences are never fused: -ffp-contract=off).
using Lanes = float __attribute__((vector_size(16)));

// b[j] = b[j] - u[j] * x for j = 1..top, each on its own, as many at a time as V holds.
template <class V>
[[gnu::always_inline]] inline void subtract_in_lanes(float* b, const float* u, float x, long top) {
    constexpr long n = sizeof(V) / sizeof(float);
    const V xs = V{} + x;
    long j = 1;
    for (; j + n - 1 <= top; j += n) {
        V bj, uj;
        std::memcpy(&bj, b + j, sizeof bj);
        std::memcpy(&uj, u + j, sizeof uj);
        bj = bj - uj * xs;
        std::memcpy(b + j, &bj, sizeof bj);
    }
    for (; j <= top; ++j) b[j] = b[j] - u[j] * x;
}

// Eight lanes where the processor has them (AVX2, still no fused operations): each value is
// worked as on its own either way.
using WideLanes = float __attribute__((vector_size(32)));

__attribute__((target("avx2"))) void wide_subtract_multiple(float* b, const float* u, float x,
                                                            long top) {
    subtract_in_lanes<WideLanes>(b, u, x, top);
}

void subtract_multiple(float* b, const float* u, float x, long top, bool wide) {
    if (wide)
        wide_subtract_multiple(b, u, x, top);
    else
        subtract_in_lanes<Lanes>(b, u, x, top);
}

// The cases solved side by side in the back substitution: their sums are independent, so
// carried together they do not wait on one another.
constexpr std::size_t kCasesTogether = 8;

// x_c(i) = x_c(i) - sum over j = 1..count of u[j] * x_c(i + j) for each of the N cases, whose
// x_c(i) is at xi[c][0]. Each case's sum runs in ascending j, as when it is solved alone; the
// number of cases is fixed at compile time so that the sums stay in registers.
template <std::size_t N>
void back_substitute_row(const float* u, long count, float* const* xi) {
    float t[N];
    for (std::size_t c = 0; c < N; ++c) t[c] = xi[c][0];
    for (long j = 1; j <= count; ++j) {
        const float uj = u[j];
        for (std::size_t c = 0; c < N; ++c) t[c] = t[c] - uj * xi[c][j];
    }
    for (std::size_t c = 0; c < N; ++c) xi[c][0] = t[c];
}

// Makes row r resident, reading the window-sized block that holds it (blocks start at rows
// 1, R + 1, 2R + 1, ..., so each block is one run of slots and one read).
const float* factor_row(BandWindow& band, RowStore* store, long r) {
    if (!band.resident(r)) {
        if (store == nullptr)
            throw std::logic_error("factor row outside the window without a store");
        band.load(*store, (r - 1) / band.capacity() * band.capacity() + 1);
    }
    return band.row(r);
}

}  // namespace

void solve_band(BandWindow& band, RowStore* store, std::span<const std::span<float>> cases) {
    const long nf = band.rows();
    const long nb = band.width();
    for (std::span<float> x : cases) {
        if (static_cast<long>(x.size()) < nf)
            throw std::invalid_argument("solution vector too short");
    }
    std::vector<float> d(static_cast<std::size_t>(nf));
    const bool wide = __builtin_cpu_supports("avx2");

    for (long k = 1; k <= nf; ++k) {
        const float* u = factor_row(band, store, k);
        d[static_cast<std::size_t>(k - 1)] = u[0];
        const long top = std::min(nb - 1, nf - k);
        for (std::span<float> x : cases) {
            float* b = x.data() + (k - 1);
            subtract_multiple(b, u, b[0], top, wide);
        }
    }
    for (std::span<float> x : cases) {
        for (long i = 0; i < nf; ++i)
            x[static_cast<std::size_t>(i)] =
                x[static_cast<std::size_t>(i)] / d[static_cast<std::size_t>(i)];
    }
    for (long i = nf; i >= 1; --i) {
        const float* u = factor_row(band, store, i);
        const long top = std::min(i + nb - 1, nf);
        for (std::size_t first = 0; first < cases.size(); first += kCasesTogether) {
            const std::size_t n = std::min(kCasesTogether, cases.size() - first);
            float* xi[kCasesTogether];
            for (std::size_t c = 0; c < n; ++c) xi[c] = cases[first + c].data() + (i - 1);
            switch (n) {
                case 1:
                    back_substitute_row<1>(u, top - i, xi);
                    break;
                case 2:
                    back_substitute_row<2>(u, top - i, xi);
                    break;
                case 3:
                    back_substitute_row<3>(u, top - i, xi);
                    break;
                case 4:
                    back_substitute_row<4>(u, top - i, xi);
                    break;
                case 5:
                    back_substitute_row<5>(u, top - i, xi);
                    break;
                case 6:
                    back_substitute_row<6>(u, top - i, xi);
                    break;
                case 7:
                    back_substitute_row<7>(u, top - i, xi);
                    break;
                default:
                    back_substitute_row<8>(u, top - i, xi);
                    break;
            }
        }
    }
}

void solve_band(BandWindow& band, RowStore* store, std::span<float> x) {
    const std::span<float> one[] = {x};
    solve_band(band, store, one);
}

}  // namespace kaldex::analysis
