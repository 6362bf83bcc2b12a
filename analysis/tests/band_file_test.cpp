// BANDFACT.DAT kept in memory: what a row holds after a write is what the file gives back once
// it is written, for every kind of value, and a value MBF cannot hold fails the write and
// changes nothing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "analysis/band_store.h"
#include "analysis/stored_values.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/numfmt.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::analysis {
namespace {

// The value the file gives back, by the common one-value conversion.
float through_file(float v) {
    const MbfBytes b = mbf_from_float(v);
    return float_from_mbf(b.data());
}

TEST(BandFile, RowsHoldWhatTheFileGivesBack) {
    test::ProjectFolder folder;
    const ProjectFile f = project_file(folder.config(), "BANDFACT.DAT");
    // Normal values, both zeros, the float subnormals MBF still holds and those below it.
    const std::vector<float> values = {1.5f,
                                       -2.25e7f,
                                       0.0f,
                                       -0.0f,
                                       std::numeric_limits<float>::min(),
                                       std::ldexp(1.0f, -127),
                                       std::ldexp(1.0f, -128),
                                       std::ldexp(1.0f, -131),
                                       -std::numeric_limits<float>::denorm_min(),
                                       1e-30f};
    const int nb = static_cast<int>(values.size());
    std::vector<float> row(values.size());
    {
        BandFile band(f, nb);
        band.write_rows(2, values);  // row 1 is never written: zeros
        // Through the element view, offsets 1 and 2 of row 2 take a negative zero and a value
        // below MBF's range.
        const float via_view[] = {-0.0f, std::ldexp(1.0f, -131)};
        band.write_values(nb, via_view);
        band.read_rows(2, row);
        for (std::size_t c = 0; c < values.size(); ++c) {
            const float expected = c < 2 ? via_view[c] : values[c];
            EXPECT_EQ(std::bit_cast<std::uint32_t>(row[c]),
                      std::bit_cast<std::uint32_t>(through_file(expected)))
                << "offset " << c + 1;
        }
        band.flush();
    }
    EXPECT_EQ(std::filesystem::file_size(f.path), 2u * 4 * values.size());
    BandFile stored(f, nb, BandFile::Access::read);
    std::vector<float> from_file(values.size());
    stored.read_rows(2, from_file);
    EXPECT_EQ(std::memcmp(from_file.data(), row.data(), row.size() * 4), 0);
    stored.read_rows(1, from_file);
    for (float v : from_file) EXPECT_EQ(std::bit_cast<std::uint32_t>(v), 0u);
}

TEST(BandFile, AValueMbfCannotHoldFailsTheWriteAndChangesNothing) {
    test::ProjectFolder folder;
    const ProjectFile f = project_file(folder.config(), "BANDFACT.DAT");
    BandFile band(f, 2);
    const float row[] = {3.0f, 4.0f};
    band.write_rows(1, row);
    for (float bad : {std::ldexp(1.0f, 127), std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        const float values[] = {5.0f, bad};
        EXPECT_THROW(band.write_rows(1, values), WriteError);
        EXPECT_THROW(band.write_values(0, values), WriteError);
        float back[2];
        band.read_rows(1, back);
        EXPECT_EQ(back[0], 3.0f);
        EXPECT_EQ(back[1], 4.0f);
    }
}

// The check runs over groups of values at once: each kind of value is found at every place of a
// run, in the groups and in the tail after them.
TEST(StoredValues, TheFirstValueMbfCannotHoldIsFoundWhereverItIs) {
    struct Kind {
        float value;
        bool storable;
    } kinds[] = {{0.0f, true},
                 {-0.0f, true},
                 {std::numeric_limits<float>::denorm_min(), true},
                 {std::ldexp(1.0f, 126), true},
                 {std::ldexp(1.0f, 127), false},
                 {-std::numeric_limits<float>::max(), false},
                 {std::numeric_limits<float>::infinity(), false},
                 {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Kind& k : kinds) {
        for (std::size_t at = 0; at < 11; ++at) {
            std::vector<float> run(11, 1.25f);
            run[at] = k.value;
            if (at + 3 < run.size()) run[at + 3] = k.value;  // a later one is not the first
            EXPECT_EQ(first_unstorable(run), k.storable ? run.size() : at)
                << k.value << " at " << at;
        }
    }
}

}  // namespace
}  // namespace kaldex::analysis
