#include "analysis/member_stiffness.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace kaldex {

MemberStiffness member_stiffness(const Member& m, float e) {
    const bool released_j = m.release_j != 0;
    const bool released_k = m.release_k != 0;
    const float l = m.length, c = m.cos, s = m.sin;
    float inertia = m.inertia;
    // A member pinned at both ends carries axial force only.
    if (released_j && released_k) inertia = 0;

    float f13 = 1, f16 = 1, f23 = 1, f26 = 1, f33 = 1, f34 = 1, f35 = 1, f36 = 1, f46 = 1, f56 = 1,
          f66 = 1;
    float a, ee, d, b;
    if (released_j != released_k) {
        a = e * m.area / l;
        ee = 3 * e * inertia / l;
        d = ee / l;
        b = d / l;
        if (released_j) f13 = f23 = f33 = f34 = f35 = f36 = 0;
        if (released_k) f16 = f26 = f36 = f46 = f56 = f66 = 0;
    } else {
        a = e * m.area / l;
        ee = 4 * e * inertia / l;
        d = 1.5f * ee / l;
        b = 2 * d / l;
    }

    MemberStiffness r;
    auto& k = r.k;
    k[0][0] = a * (c * c) + b * (s * s);
    k[0][1] = (a - b) * c * s;
    k[0][2] = -d * f13 * s;
    k[0][3] = -k[0][0];
    k[0][4] = -k[0][1];
    k[0][5] = -d * f16 * s;
    k[1][1] = a * (s * s) + b * (c * c);
    k[1][2] = f23 * d * c;
    k[1][3] = -k[0][1];
    k[1][4] = -k[1][1];
    k[1][5] = f26 * d * c;
    k[2][2] = f33 * ee;
    k[2][3] = f34 * d * s;
    k[2][4] = -d * f35 * c;
    k[2][5] = f36 * ee * 0.5f;
    k[3][3] = k[0][0];
    k[3][4] = k[0][1];
    k[3][5] = f46 * d * s;
    k[4][4] = k[1][1];
    k[4][5] = -d * f56 * c;
    k[5][5] = f66 * ee;
    return r;
}

std::vector<int> restraint_codes(const Geometry& g) {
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

// Values between two terms that are cheaper to read along than to reach with a call of their
// own, and the longest run read at once.
constexpr long kMaxRun = 1024;

void add_on_disk(std::span<DiskTerm> terms, long band_values, int nb, RowStore& disk) {
    std::sort(terms.begin(), terms.end(),
              [](const DiskTerm& x, const DiskTerm& y) { return x.value < y.value; });
    float run[kMaxRun];
    std::size_t i = 0;
    while (i < terms.size()) {
        // The view pairs values (2n, 2n + 1): a run starts on an even value and ends on an odd
        // one, except at the very end of the matrix, which is never passed.
        const long lo = terms[i].value & ~1L;
        std::size_t j = i + 1;
        while (j < terms.size() && terms[j].value - terms[j - 1].value <= nb &&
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
    add_on_disk(std::span<DiskTerm>(on_disk, disk_terms), nf * nb, nb, *disk_rows);
}

}  // namespace kaldex
