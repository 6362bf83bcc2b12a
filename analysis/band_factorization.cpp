#include "analysis/band_factorization.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace kaldex {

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
    for (long i = 2; i <= nf; ++i) {
        if (i > band.last()) band.advance(*store, shift);
        if (on_row) on_row(i);
        const long m = std::max(1L, i - nb + 1);
        const int n = static_cast<int>(i - m + 1);
        for (int t = 0; t < n; ++t) {
            row[t] = band.row(m + t);
            g[t] = row[t][n - 1 - t];
        }
        // Column reduction: a(k, i) -= sum over l = m..k-1 of u(l, k) * a(l, i), k = m+1..i-1,
        // where u(l, k) = a(l, k) is row l at offset k - l + 1.
        for (int k = 1; k < n - 1; ++k) {
            float t = g[k];
            for (int l = 0; l < k; ++l) t = t - row[l][k - l] * g[l];
            g[k] = t;
        }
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

}  // namespace kaldex
