#pragma once
// Forward substitution with U^T, scaling by D and back substitution with U, over the factor of
// the band streamed through the band window.
#include <span>
#include <vector>

#include "analysis/band_store.h"
#include "analysis/band_window.h"

namespace kaldex::analysis {

// Solves K x = b for one or more load cases at once. Each span holds b(1..NF) on entry (at
// index 0..NF-1) and the displacements on return; every case is worked exactly as if it were
// solved alone, but the factor is streamed once for all of them. The window must hold factor
// rows on entry (loaded with BandWindow::load, or left by the factorization); rows that are not
// in it are read from the store a window at a time, so a frame that fits needs no store.
//
// The forward pass subtracts u(k, j) * x(k) from b(j) row by row as each x(k) is final: every
// b(j) sees the same subtractions, in ascending k, as the column form t = b(j) - sum u(k, j)
// x(k), so the results are the same to the bit, and each factor row is read once.
void solve_band(BandWindow& band, RowStore* store, std::span<const std::span<float>> cases);
void solve_band(BandWindow& band, RowStore* store, std::span<float> x);

}  // namespace kaldex::analysis
