#include "analysis/band_solution.h"

#include <algorithm>
#include <stdexcept>

namespace kaldex::analysis {

namespace {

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

    for (long k = 1; k <= nf; ++k) {
        const float* u = factor_row(band, store, k);
        d[static_cast<std::size_t>(k - 1)] = u[0];
        const long top = std::min(nb - 1, nf - k);
        for (std::span<float> x : cases) {
            float* b = x.data() + (k - 1);
            const float xk = b[0];
            for (long j = 1; j <= top; ++j) b[j] = b[j] - u[j] * xk;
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
        for (std::span<float> x : cases) {
            float* xi = x.data() + (i - 1);
            float t = xi[0];
            for (long j = 1; j <= top - i; ++j) t = t - u[j] * xi[j];
            xi[0] = t;
        }
    }
}

void solve_band(BandWindow& band, RowStore* store, std::span<float> x) {
    const std::span<float> one[] = {x};
    solve_band(band, store, one);
}

}  // namespace kaldex::analysis
