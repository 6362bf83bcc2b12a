#include "analysis/member_stiffness.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace kaldex::analysis {

// The chain takes the rule in float.
MemberCoefficients member_coefficients(const Member& m, float e) {
    return kaldex::member_coefficients<float>(e, m.area, m.inertia, m.length, m.release_j != 0,
                                              m.release_k != 0);
}

MemberStiffness member_stiffness(const Member& m, float e) {
    const MemberCoefficients q = member_coefficients(m, e);
    const float a = q.a, ee = q.ee, d = q.d, b = q.b, fj = q.fj, fk = q.fk;
    const float c = m.cos, s = m.sin;
    MemberStiffness r;
    auto& k = r.k;
    k[0][0] = a * (c * c) + b * (s * s);
    k[0][1] = (a - b) * c * s;
    k[0][2] = -d * fj * s;
    // Equilibrium makes the translation terms of end K the negatives of those of end J, so they
    // are copied rather than worked out again.
    k[0][3] = -k[0][0];
    k[0][4] = -k[0][1];
    k[0][5] = -d * fk * s;
    k[1][1] = a * (s * s) + b * (c * c);
    k[1][2] = fj * d * c;
    k[1][3] = -k[0][1];
    k[1][4] = -k[1][1];
    k[1][5] = fk * d * c;
    k[2][2] = fj * ee;
    k[2][3] = fj * d * s;
    k[2][4] = -d * fj * c;
    // The carry-over moment is half the rotational stiffness, 2EI/L, and vanishes as soon as
    // either end is released.
    k[2][5] = fj * fk * ee * 0.5f;
    k[3][3] = k[0][0];
    k[3][4] = k[0][1];
    k[3][5] = fk * d * s;
    k[4][4] = k[1][1];
    k[4][5] = -d * fk * c;
    k[5][5] = fk * ee;
    return r;
}

std::vector<int> restraint_codes(const Geometry& g) {
    // Joints without a restraint entry keep code 0 in all three directions.
    std::vector<int> code(static_cast<std::size_t>(3 * g.nj()), 0);
    for (const Restraint& r : g.restraints) {
        for (int k = 0; k < 3; ++k) code[static_cast<std::size_t>(3 * r.joint - 3 + k)] = r.code[k];
    }
    return code;
}

std::array<int, 6> member_freedoms(const Member& m) {
    return {3 * m.jj - 2, 3 * m.jj - 1, 3 * m.jj, 3 * m.jk - 2, 3 * m.jk - 1, 3 * m.jk};
}

namespace {

struct DiskTerm {
    long value;  // value number over the whole band
    float term;
};

// The widest step between two terms that are cheaper to read along (and to check again on
// the way back) than to reach with a call of their own, and the longest run read at once: a
// member's terms lie in blocks of three beside the diagonal and at its joints' distance, far
// apart in a wide band, so runs across the gaps between the blocks cost more than they save.
constexpr long kMaxGap = 16;
// Values between two terms that are cheaper to read along than to reach with a call of their
// own, and the longest run read at once.
constexpr long kMaxRun = 1024;

void add_on_disk(std::span<DiskTerm> terms, long band_values, RowStore& disk) {
    std::sort(terms.begin(), terms.end(),
              [](const DiskTerm& x, const DiskTerm& y) { return x.value < y.value; });
    float run[kMaxRun];
    std::size_t i = 0;
    while (i < terms.size()) {
        // The view pairs values (2n, 2n + 1): a run starts on an even value and ends on an odd
        // one, except at the very end of the matrix, which is never passed.
        const long lo = terms[i].value & ~1L;
        std::size_t j = i + 1;
        while (j < terms.size() && terms[j].value - terms[j - 1].value <= kMaxGap &&
               terms[j].value - lo < kMaxRun - 1) {
            ++j;
        }
        const long hi = std::min(terms[j - 1].value | 1L, band_values - 1);
        std::span<float> values(run, static_cast<std::size_t>(hi - lo + 1));
        disk.read_values(lo, values);
        for (std::size_t t = i; t < j; ++t)
            values[static_cast<std::size_t>(terms[t].value - lo)] += terms[t].term;
        disk.write_values(lo, values);
        i = j;
    }
}

}  // namespace

void assemble_member(const MemberStiffness& k, const std::array<int, 6>& freedoms,
                     const std::vector<int>& equation, BandWindow& band, RowStore* disk_rows) {
    const long nf = band.rows();
    const int nb = band.width();
    DiskTerm on_disk[21];
    std::size_t disk_terms = 0;
    for (int i = 0; i < 6; ++i) {
        const long u = equation.at(static_cast<std::size_t>(freedoms[i] - 1));
        if (u > nf) continue;
        for (int j = i; j < 6; ++j) {
            const long v = equation.at(static_cast<std::size_t>(freedoms[j] - 1));
            if (v > nf) continue;
            const long r = std::min(u, v);
            const long c = std::labs(u - v) + 1;
            if (c > nb) throw std::invalid_argument("member equations outside the half-bandwidth");
            if (band.resident(r)) {
                band.row(r)[c - 1] += k.k[i][j];
            } else {
                on_disk[disk_terms++] = {(r - 1) * nb + (c - 1), k.k[i][j]};
            }
        }
    }
    if (disk_terms == 0) return;
    if (disk_rows == nullptr)
        throw std::logic_error("band rows past the band area without a store");
    add_on_disk(std::span<DiskTerm>(on_disk, disk_terms), nf * nb, *disk_rows);
}

}  // namespace kaldex::analysis
