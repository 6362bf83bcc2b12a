/*
 * Writes results, fixed-end values and envelope records into a temporary project and reads them
 * back. Besides the round trip, the tests check file sizes and raw bytes, so a writer and reader
 * that agree on a wrong layout would still fail. The results and fixed-end readers take the
 * frame's counts from the caller and refuse a file too short for them.
 */
#include "common/results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/envelope_files.h"
#include "common/errors.h"
#include "common/numfmt.h"
#include "testkit/virtual_terminal.h"

namespace kaldex {
namespace {

using test::ProjectFolder;

TEST(ResultsFile, WritesTwentyFourByteRecordsAndReadsThemBack) {
    ProjectFolder p;
    Config c = p.config();
    ResultsFile r;
    r.joints = {{0.0125f, -0.5f, 1e-4f, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
    r.members = {{1, 2, 3, -1, -2, -3}};
    r.reactions = {{0, 0, 0, 0, 0, 0}, {100, 200, -300, 0, 0, 0}};
    ProjectFile f = case_file(c, 1, "SOLU.DAT");
    write_results_file(f, r);
    // Two joint records, one member record and two reaction records make five, each of six
    // four-byte values: 120 bytes.
    EXPECT_EQ(std::filesystem::file_size(f.path), 5u * 24u);
    auto back = read_results_file(f, 2, 1);
    ASSERT_TRUE(back);
    // Exact equality holds even for 0.0125f, since MBF keeps all 24 significant bits of a float in
    // its range.
    EXPECT_EQ(back->joints, r.joints);
    EXPECT_EQ(back->members, r.members);
    EXPECT_EQ(back->reactions, r.reactions);
    // Three joints and one member would need 3 + 1 + 3 = 7 records, or 168 bytes.
    EXPECT_THROW(read_results_file(f, 3, 1), DataError);  // too short for that frame
    empty_file(f);
    // An empty file means there are no results, which is reported as an absent value and not as an
    // error.
    EXPECT_FALSE(read_results_file(f, 2, 1));
}

TEST(ResultsFile, EveryValueStoredAsOnItsOwnAndTheFirstUnstorableOneRefused) {
    // Values at the edges of both forms among plain ones: zeros of either sign, a float below
    // the normals, below MBF and at the top of the float range.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float top = std::numeric_limits<float>::max();
    ResultsFile r;
    r.joints = {{0.0f, -0.0f, tiny, -1e-38f, 2.9e-39f, 1.5f}};
    r.members = {{-2.5f, 1e30f, 1.7e38f, -3.3e-20f, 7, 8}};
    r.reactions = {{9, 10, 11, 12, 13, 1e-45f}};
    ProjectFolder p;
    const ProjectFile f = case_file(p.config(), 1, "SOLU.DAT");
    std::string expected;
    // This order is the file's layout: joints, then members, then reactions.
    for (const auto* part : {&r.joints, &r.members, &r.reactions}) {
        for (float v : part->front()) {
            const MbfBytes b = mbf_from_float(v);
            expected.append(reinterpret_cast<const char*>(b.data()), 4);
        }
    }
    EXPECT_EQ(results_file_bytes(r, f), expected);
    // MBF tops out below the float range: the first value it cannot hold names the file.
    for (float bad : {top, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        ResultsFile wrong = r;
        wrong.members[0][3] = bad;
        // A second bad value later in the file checks that the first one is reported. When bad is
        // NaN or the largest float, the value in the message tells them apart.
        wrong.reactions[0][0] = std::numeric_limits<float>::infinity();
        try {
            (void)results_file_bytes(wrong, f);
            ADD_FAILURE() << "no fault for " << bad;
        } catch (const WriteError& e) {
            std::string alone;
            try {
                (void)mbf_from_float(bad);
            } catch (const DataError& d) {
                alone = d.what();
            }
            // The text after the file name must be the one mbf_from_float gives for the same value
            // alone.
            EXPECT_EQ(std::string(e.what()), f.display + ": " + alone);
        }
    }
}

TEST(FixedEndFile, ReadsTheLoadVectorAndSixValuesPerMember) {
    ProjectFolder p;
    Config c = p.config();
    FixedEndFile e;
    e.load_vector = {1, 2, 3, 4, 5, 6};
    e.fixed_end = {{0, 1.5f, 2, 0, 1.5f, -2}};
    ProjectFile f = case_file(c, 2, "EMPO.DAT");
    replace_file(f, fixed_end_text(e));
    auto back = read_fixed_end_file(f, 2, 1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->load_vector, e.load_vector);
    EXPECT_EQ(back->fixed_end, e.fixed_end);
    // A second member would need six more fixed-end values than the file holds.
    EXPECT_THROW(read_fixed_end_file(f, 2, 2), DataError);
}

TEST(EnvelopeFile, DataRecordKeepsTheModeLetterAsText) {
    ProjectFolder p;
    Config c = p.config();
    EnvelopeData d{210, 4200, 5, 10, 'E'};
    write_envelope_data(c, d);
    write_envelope_record(c, 2, {1.4f, 1.7f, 0, 0, 0, 0});
    std::string bytes = p.read("ENVELOPE.INF");
    // The data record and record 2 are 24 bytes each, so the data occupies the place of record 1.
    ASSERT_EQ(bytes.size(), 48u);
    // The mode letter follows four four-byte numbers, hence offset 16, and is padded with blanks
    // to eight bytes.
    EXPECT_EQ(bytes.substr(16, 8), "E       ");
    EnvelopeData back = read_envelope_data(c);
    EXPECT_EQ(back.fc, 210);
    EXPECT_EQ(back.mode, 'E');
    EXPECT_FLOAT_EQ(read_envelope_record(c, 2)[1], 1.7f);
    // A record beyond the end of the file reads as zero instead of failing.
    EXPECT_EQ(read_envelope_record(c, 31)[0], 0);
    write_envelope_records(c, 3, {{1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}});
    // Records 3 and 4 are appended after byte 48, and everything before them must stay unchanged.
    EXPECT_EQ(p.read("ENVELOPE.INF").substr(0, 48), bytes.substr(0, 48));
    EXPECT_EQ(read_envelope_record(c, 4)[5], 2);
    EXPECT_EQ(read_envelope_data(c).mode, 'E');
}

}  // namespace
}  // namespace kaldex
