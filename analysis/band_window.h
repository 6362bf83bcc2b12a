#pragma once
// The band area: a fixed array of 9801 single-precision values holding R consecutive band rows
// of NB values (R = min(INT(9801 / NB), NF)); the other rows live in a row store. Band row r
// sits in slot (r - 1) mod R, so moving the window down by a few rows rewrites only the slots
// of the rows that leave, and a frame that fits (R = NF) keeps row r at slot r - 1.
#include <algorithm>
#include <span>
#include <vector>

#include "analysis/band_store.h"

namespace kaldex::analysis {

inline constexpr int kBandArea = 9801;
// The widest band the area can work with: the factorization needs NB rows at once.
inline constexpr int kWidestBand = 99;
// The widest |JK - JJ| of a member that keeps the band within it (NB = 3 |JK - JJ| + 3).
inline constexpr int kWidestJointDifference = (kWidestBand - 3) / 3;

class BandWindow {
  public:
    // Throws std::invalid_argument when NB does not leave room for NB rows in a frame that
    // does not fit (callers check NB <= kWidestBand first) or when NF < 1.
    BandWindow(long nf, int nb, long area_values = kBandArea);

    long rows() const { return nf_; }
    int width() const { return nb_; }
    long capacity() const { return r_; }
    bool fits() const { return r_ == nf_; }
    long first() const { return first_; }
    long last() const { return std::min(first_ + r_ - 1, nf_); }
    bool resident(long r) const { return r >= first_ && r <= last(); }

    // Row r (resident), NB values: offset c is at index c - 1.
    float* row(long r) { return area_.data() + slot(r) * nb_; }
    const float* row(long r) const { return area_.data() + slot(r) * nb_; }
    // Rows first..first+n-1 (resident) into out[0..n-1], without a division per row.
    void rows(long first, int n, float** out);

    // Reads rows first..first+R-1 (up to NF) from the store; they become the window.
    void load(RowStore& store, long first);
    // Writes the first `shift` rows to the store and reads the `shift` rows that follow the
    // window in their place (the rows in between stay where they are).
    void advance(RowStore& store, long shift);
    // Writes the resident rows (up to NF) to the store.
    void store(RowStore& store) const;

  private:
    std::size_t slot(long r) const { return static_cast<std::size_t>((r - 1) % r_); }
    // Calls fn(first_row, span of slots) for the runs of consecutive slots of rows a..b.
    template <class Fn>
    void slot_runs(long a, long b, Fn fn) const;
    long nf_;
    int nb_;
    long r_;
    long first_ = 1;
    std::vector<float> area_;
};

}  // namespace kaldex::analysis
