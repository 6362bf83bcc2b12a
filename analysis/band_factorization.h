#pragma once
// Root-free Cholesky factorization K = U^T D U of the band, in its column-reduction form,
// worked through the band window so that a frame of any size needs only the band area.
#include <functional>

#include "analysis/band_store.h"
#include "analysis/band_window.h"

namespace kaldex::analysis {

// On entry the band holds the assembled matrix: rows 1..R in the window, the others in the
// store. On success every row r holds d(r) at offset 1 and u(r, r + c - 1) at offset c; the
// rows that left the window are in the store, the last R rows still in the window (store them
// with BandWindow::store). `on_row(i)` is called for i = 2..NF before row i is worked.
// Returns 0, or the row whose pivot is not greater than 0 (the matrix is singular).
long factorize_band(BandWindow& band, RowStore* store, const std::function<void(long)>& on_row);

}  // namespace kaldex::analysis
