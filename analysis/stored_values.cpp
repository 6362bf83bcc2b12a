#include "analysis/stored_values.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "analysis/mbf_rows.h"
#include "common/numfmt.h"

namespace kaldex::analysis {

bool storable(float v) {
    // Zeros and normal values below the two top exponents are what MBF holds as they are: the
    // common case needs no encoding.
    if (held_as_they_are(std::span<const float>(&v, 1), Zeros::both)) return true;
    if (!std::isfinite(v)) return false;
    // The range is the MBF encoder's: what it refuses no results file can hold.
    try {
        (void)mbf_from_float(v);
        return true;
    } catch (const DataError&) {
        return false;
    }
}

std::size_t first_unstorable(std::span<const float> values) {
    // Every value of the band goes through here: all of them first on the exponent alone, and
    // only a run holding a value at the edges of the range or no number at all is looked at
    // value by value.
    if (held_as_they_are(values, Zeros::both)) return values.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!storable(values[i])) return i;
    }
    return values.size();
}

bool all_storable(std::span<const SixValues> records) {
    static_assert(sizeof(SixValues) == 6 * sizeof(float), "records of six values without gaps");
    if (records.empty()) return true;
    const std::span<const float> values(records.front().data(), 6 * records.size());
    return first_unstorable(values) == values.size();
}

double largest_load(const std::vector<JointLoad>& joints,
                    const std::vector<LoadGroupRecord>& records) {
    double largest = 0;
    auto take = [&](double v) {
        if (!(std::fabs(v) <= std::fabs(largest))) largest = v;  // a NaN is taken too
    };
    for (const JointLoad& j : joints) {
        take(j.h);
        take(j.v);
        take(j.m);
    }
    for (const LoadGroupRecord& r : records) {
        take(r.thermal.tu);
        take(r.thermal.tg);
        for (const DistributedLoad& d : r.distributed) {
            take(d.w1);
            take(d.w2);
        }
        for (const PointLoad& p : r.points) take(p.value);
    }
    return largest;
}

std::string shown(double v) {
    // The shortest text that reads back to the value, in its own precision (all values but
    // point loads are single precision), with the files' upper-case exponent letter.
    char buf[64];
    const bool single = static_cast<double>(static_cast<float>(v)) == v;
    const auto end = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)).ptr
                            : std::to_chars(buf, buf + sizeof buf, v).ptr;
    std::string t(buf, end);
    for (char& c : t) {
        if (c == 'e') c = 'E';
    }
    return t;
}

DataError unstorable_results(const ProjectFile& loads, double largest) {
    return DataError(loads.display + ": a load of " + shown(largest) +
                     " gives results that cannot be stored");
}

}  // namespace kaldex::analysis
