/*
 * Keeps a sliding run of band rows in a circular array and moves them to and from a RowStore.
 * Transfers go through slot_runs, which splits a row range where the slots wrap, so each store
 * call sees contiguous memory.
 */
#include "analysis/band_window.h"

#include <algorithm>
#include <stdexcept>

namespace kaldex::analysis {

BandWindow::BandWindow(long nf, int nb, long area_values) : nf_(nf), nb_(nb) {
    if (nf < 1 || nb < 1) throw std::invalid_argument("band without rows");
    r_ = std::min(area_values / nb, nf);
    // A narrower window is accepted only if it holds the whole frame: NB = 100 gives 98 rows,
    // enough for NF = 98 but not 99.
    if (r_ < nf && r_ < nb) throw std::invalid_argument("band too wide for the band area");
    area_.assign(static_cast<std::size_t>(area_values), 0.0f);
}

void BandWindow::rows(long first, int n, float** out) {
    std::size_t s = slot(first);
    const std::size_t slots = static_cast<std::size_t>(r_);
    for (int t = 0; t < n; ++t) {
        out[t] = area_.data() + s * static_cast<std::size_t>(nb_);
        if (++s == slots) s = 0;
    }
}

template <class Fn>
void BandWindow::slot_runs(long a, long b, Fn fn) const {
    while (a <= b) {
        // With R = 5, rows 4..7 become runs 4..5 (slots 3, 4) and 6..7 (slots 0, 1).
        long in_run = std::min(b - a + 1, r_ - static_cast<long>(slot(a)));
        fn(a, in_run);
        a += in_run;
    }
}

void BandWindow::load(RowStore& store, long first) {
    // Set first because last() depends on it; rows previously held are overwritten without being
    // stored.
    first_ = first;
    slot_runs(first_, last(), [&](long r, long n) {
        store.read_rows(r, std::span<float>(row(r), static_cast<std::size_t>(n * nb_)));
    });
}

void BandWindow::advance(RowStore& store, long shift) {
    long leaving_last = std::min(first_ + shift - 1, nf_);
    // Leaving rows must be written before the reads reuse their slots: with R = 5 and shift 2, row
    // 6 lands in row 1's slot.
    slot_runs(first_, leaving_last, [&](long r, long n) {
        store.write_rows(r, std::span<const float>(row(r), static_cast<std::size_t>(n * nb_)));
    });
    long coming_first = first_ + r_;
    long coming_last = std::min(first_ + r_ + shift - 1, nf_);
    first_ += shift;
    slot_runs(coming_first, coming_last, [&](long r, long n) {
        store.read_rows(r, std::span<float>(row(r), static_cast<std::size_t>(n * nb_)));
    });
}

void BandWindow::store(RowStore& store) const {
    slot_runs(first_, last(), [&](long r, long n) {
        store.write_rows(r, std::span<const float>(row(r), static_cast<std::size_t>(n * nb_)));
    });
}

}  // namespace kaldex::analysis
