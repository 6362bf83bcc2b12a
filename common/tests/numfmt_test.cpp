/*
 * Pins the number conversions to literal expectations and to the C library. MBF bytes, hash
 * pictures, three-decimal rounding and the leading-number parse are checked against fixed values,
 * while the free format is compared with snprintf and the reader with strtod, bit for bit. Writer
 * and reader are also joined: texts are concatenated and read back in order, which works because
 * each number ends in a blank. The tests share no state, so they can run in any order.
 */
#include "common/numfmt.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/float_store.h"

namespace kaldex {
namespace {

// The bytes run from the low mantissa byte up to the exponent byte. Thus 10.0f is 0.625 * 2^4: the
// last byte is 0x80 + 4 = 0x84, and 0x20 holds the mantissa bits after the implied leading one.
// The top bit of the third byte is the sign, which is why -1.0f differs from 1.0f only by 0x80
// there.
struct MbfCase {
    float value;
    MbfBytes bytes;
};

TEST(Mbf, KnownVectors) {
    const MbfCase cases[] = {
        {0.0f, {0x00, 0x00, 0x00, 0x00}},     {1.0f, {0x00, 0x00, 0x00, 0x81}},
        {-1.0f, {0x00, 0x00, 0x80, 0x81}},    {0.5f, {0x00, 0x00, 0x00, 0x80}},
        {10.0f, {0x00, 0x00, 0x20, 0x84}},    {0.1f, {0xCD, 0xCC, 0x4C, 0x7D}},
        {-2000.0f, {0x00, 0x00, 0xFA, 0x8B}},
    };
    for (const MbfCase& c : cases) {
        EXPECT_EQ(mbf_from_float(c.value), c.bytes) << c.value;
        EXPECT_EQ(float_from_mbf(c.bytes), c.value) << c.value;
    }
}

// Exact equality is right here because both forms carry 24 significant bits. 1.0e-38f lies below
// the smallest normal float (about 1.18e-38) but above the smallest MBF value (2^-128, about
// 2.9e-39), so its mantissa has to be shifted into normal position. 1.7e38f sits just under the
// upper limit of 2^127.
TEST(Mbf, RoundTripsEveryNormalFloatInRange) {
    const float samples[] = {3.14159265f, -1e-30f, 1e30f,    123456.789f,
                             1.0e-38f,    1.7e38f, -7.25e-3f};
    for (float v : samples) EXPECT_EQ(float_from_mbf(mbf_from_float(v)), v) << v;
}

// The two ends of the range are treated differently: a value too large is an error, while one too
// small quietly becomes four zero bytes.
TEST(Mbf, RefusesWhatItCannotHold) {
    EXPECT_THROW(mbf_from_float(std::numeric_limits<float>::quiet_NaN()), DataError);
    EXPECT_THROW(mbf_from_float(std::numeric_limits<float>::infinity()), DataError);
    EXPECT_THROW(mbf_from_float(3.0e38f), DataError);           // beyond 2^127
    EXPECT_EQ(mbf_from_float(1e-45f), (MbfBytes{0, 0, 0, 0}));  // below the smallest: zero
}

// A positive number gets a blank where the minus would stand, so every text has a sign position.
// Singles carry up to seven digits and doubles sixteen, trailing zeros are dropped, and 1e-5
// already takes the exponent form.
TEST(FreeFormat, WritesSignPositionDigitsAndOneBlank) {
    EXPECT_EQ(free_int(3), " 3 ");
    EXPECT_EQ(free_int(-12), "-12 ");
    EXPECT_EQ(free_single(0.0f), " 0 ");
    EXPECT_EQ(free_single(250000.0f), " 250000 ");
    EXPECT_EQ(free_single(1e-5f), " 1E-05 ");
    EXPECT_EQ(free_single(0.12f), " 0.12 ");
    EXPECT_EQ(free_single(-2000.0f), "-2000 ");
    EXPECT_EQ(free_single(1.0f / 3.0f), " 0.3333333 ");
    EXPECT_EQ(free_double(1.0 / 3.0), " 0.3333333333333333 ");
}

// The free format of a single is printf's "%.7G" between the sign position and a blank; the C
// library's printf is the reference the writer is held to.
std::string printf_single(float v) {
    // This also catches -0.0f, which compares equal to 0 and which printf would write as "-0".
    if (v == 0) return " 0 ";
    char text[64];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(v));
    return text[0] == '-' ? std::string(text) + " " : " " + std::string(text) + " ";
}

// Seven digits leave 1048576.5 halfway between 1048576 and 1048577, so it goes down to the even
// 1048576, while 1048577.5 goes up to 1048578. A writer that rounds halves upward would fail on
// the first of them.
TEST(FreeFormat, SingleIsPrintfsSevenDigitsAtEveryEdge) {
    const float cases[] = {
        1048576.5f,      1048577.5f,  // exact ties at the seventh digit go to the even one
        8388607.5f,      -4194303.5f,  16777215.0f,  33554431.0f,  // ties and carries past 1E7
        9999999.0f,      10000000.0f,  9.9999995e6f, 0.0001f,       9.999999e-5f, 1e-5f,
        0.00010000001f,  123456.7f,    1.5f,         100.0f,        0.1f,         -0.3f,
        1e21f,           9.999999e21f, 1e22f,        3.4028235e38f, -1e-15f,      9e-16f,
        1.17549435e-38f, 1e-45f,       -0.0f,        0.5e-4f,       65504.0f,     1.0f / 3.0f,
    };
    // The hexfloat output shows the exact bits of a failing value, which a rounded decimal could
    // hide.
    for (float v : cases) EXPECT_EQ(free_single(v), printf_single(v)) << std::hexfloat << v;
}

TEST(FreeFormat, SingleIsPrintfsSevenDigitsForAnyBitPattern) {
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 random(20250103);
    int compared = 0;
    while (compared < 200000) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // NaNs and infinities are skipped without being counted, so the loop still compares 200000
        // finite values.
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(free_single(v), printf_single(v)) << std::hexfloat << v;
        // And it reads back as the C library reads it.
        NumberReader in(free_single(v), "X");
        const double back = in.next_double();
        // Comparing bits instead of values also tells a negative zero from a positive one.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back),
                  std::bit_cast<std::uint64_t>(std::strtod(free_single(v).c_str(), nullptr)))
            << free_single(v);
        ++compared;
    }
}

// Each text brings its own sign position and closing blank, so -7 and 2.5 end up two blanks apart,
// while -1E-05 follows 2.5 after one blank because its minus fills the sign position.
TEST(FreeFormat, AppendedTextsAreTheNumbersTexts) {
    std::string t = "X";
    append_free_int(t, -7);
    append_free_single(t, 2.5f);
    append_stored_single(t, -1e-5f);
    append_stored_double(t, 0.1);
    EXPECT_EQ(t, "X-7  2.5 -1E-05  0.1 ");
    EXPECT_THROW(append_stored_single(t, std::nanf("")), WriteError);
    // A refused value must leave the text as it was, with no half-written number at its end.
    EXPECT_EQ(t, "X-7  2.5 -1E-05  0.1 ");
}

// Several forms bracket the points where simple scaling stops being exact: 1e22 is the last power
// of ten a double holds exactly and 1E23 is not, and 9007199254740993 is 2^53 + 1, halfway between
// two doubles. Others reach the largest double, the smallest subnormal and the smallest normal
// one.
TEST(NumberReader, ReadsEveryFormAsTheCLibraryDoes) {
    // The short forms the writers use and the ones around them that take the long way.
    const char* forms[] = {"0",
                           "-0",
                           "1.",
                           ".5",
                           "-.25",
                           "0.0016",
                           "250000",
                           "-1.234567E-05",
                           "1e22",
                           "1E23",
                           "1e-22",
                           "1E-23",
                           "123456789012345",
                           "1234567890123456",
                           "0.000000000000000000000012",
                           "9007199254740993",
                           "00012.5000",
                           "1.7976931348623157E308",
                           "4.9E-324",
                           "2.2250738585072014e-308"};
    for (const char* f : forms) {
        const std::uint64_t expected = std::bit_cast<std::uint64_t>(std::strtod(f, nullptr));
        // The comma after the number must be consumed or ignored as a separator, or at_end would
        // report more to read.
        NumberReader in(std::string(" ") + f + ",", "X");
        EXPECT_EQ(std::bit_cast<std::uint64_t>(in.next_double()), expected) << f;
        EXPECT_TRUE(in.at_end()) << f;
        NumberReader last(f, "X");  // the number that ends the text
        EXPECT_EQ(std::bit_cast<std::uint64_t>(last.next_double()), expected) << f;
        EXPECT_TRUE(last.at_end()) << f;
    }
    // A number run into other characters is one token, and no number.
    for (const char* bad : {"1.5x", "-", "1E", "1E+", "--1", "1.2.3", "0x", "0-1"}) {
        NumberReader in(bad, "B:DEADLOAD.DAT");
        EXPECT_THROW(in.next_double(), DataError) << bad;
    }
    // Built by concatenation because a plain C literal converted to a string would end at the NUL.
    // The reader must not take the NUL as the end of the number 1.
    const std::string nul = std::string("1") + '\0' + "5";  // a NUL inside a token
    NumberReader in(nul, "B:DEADLOAD.DAT");
    EXPECT_THROW(in.next_double(), DataError);
}

// The run form must give the same bytes as single appends, including the texts of infinities and
// NaNs, which the free form accepts.
TEST(FreeFormat, ARunOfSinglesIsTheirTextsOneAfterTheOther) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> values = {0.0f,    -0.0f,         1.5f,          -2.5f,
                                       1e-5f,   -9.876543e12f, 1e-45f,        3e38f,
                                       -1e-38f, 123456.7f,     -0.0001234f,   1234567.0f,
                                       inf,     -inf,          std::nanf(""), -std::nanf("")};
    std::string one_by_one = "X", run = "X";
    for (float v : values) append_free_single(one_by_one, v);
    append_free_singles(run, values);
    EXPECT_EQ(run, one_by_one);
    // The stored form stops at the first value that is no finite number, the ones before it
    // written.
    std::string stored = "X";
    // Unlike a single refused append, a refused run keeps what it had already added, so a caller
    // cannot assume the text is unchanged after the error.
    EXPECT_THROW(append_stored_singles(stored, values), WriteError);
    // The cut falls at the blank before the first infinity, so the closing blank of 1234567 is
    // still expected.
    EXPECT_EQ(stored, one_by_one.substr(0, one_by_one.find(" inf")));
    std::string empty;
    append_stored_singles(empty, {});
    EXPECT_EQ(empty, "");
}

TEST(FreeFormat, StoredValuesMustBeFinite) {
    EXPECT_EQ(stored_single(1.5f), " 1.5 ");
    EXPECT_THROW(stored_single(std::numeric_limits<float>::infinity()), WriteError);
    EXPECT_THROW(stored_double(std::nan("")), WriteError);
}

// The failure must come as a WriteError with the file's name in front, where mbf_from_float alone
// raises a DataError.
TEST(StoredMbf, AValueMbfCannotHoldIsAWriteErrorNamingTheFile) {
    EXPECT_EQ(stored_mbf(1.5f, "B:DEADSOLU.DAT"), mbf_from_float(1.5f));
    for (float v : {std::numeric_limits<float>::infinity(), std::nanf("")}) {
        try {
            stored_mbf(v, "B:DEADSOLU.DAT");
            ADD_FAILURE() << "no fault for " << v;
        } catch (const WriteError& e) {
            // rfind with position 0 matches only at the very start, so the name has to open the
            // message.
            EXPECT_EQ(std::string(e.what()).rfind("B:DEADSOLU.DAT: ", 0), 0u) << e.what();
        }
    }
}

TEST(FreeFormat, ReaderReadsBackWhatTheWriterWrote) {
    const float singles[] = {0.0f, 1.0f, -0.5f, 1e-5f, 123456.7f, -9.876543e12f, 3.3333333e-20f};
    std::string text;
    for (float v : singles) text += free_single(v);
    text += free_double(1234567.123456789);
    NumberReader in(text, "X");
    for (float v : singles) {
        float back = in.next_single();
        // Seven digits do not identify every float, so the value read back may differ in its last
        // bits. The tolerance is relative, and for 0.0f it is zero, so that one must come back
        // exactly.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-6f) << v;
    }
    EXPECT_DOUBLE_EQ(in.next_double(), 1234567.123456789);
    EXPECT_TRUE(in.at_end());
}

// Blanks, commas, tabs and line ends all separate numbers, also in combination. The letter D marks
// an exponent just as E does, so 1.5D2 reads as 150.
TEST(NumberReader, AcceptsEveryDecimalFormAWriterMayProduce) {
    NumberReader in(" .5 -.25,+3\r\n1.5D2\t2E-1 0.0016 7.", "B:GEOMETRY.DAT");
    const double expected[] = {0.5, -0.25, 3, 150, 0.2, 0.0016, 7};
    for (double e : expected) EXPECT_FLOAT_EQ(in.next_single(), static_cast<float>(e));
    EXPECT_TRUE(in.at_end());
}

TEST(NumberReader, FaultsNameTheFile) {
    struct Bad {
        const char* text;
        const char* fault;
    } cases[] = {{"abc", "\"abc\" where a number is due"},
                 {"1.5", "a whole number is due"},
                 {"", "file ends"},
                 {"nan", "where a number is due"},
                 {"1e999", "out of range"}};
    for (const Bad& b : cases) {
        NumberReader in(b.text, "B:DEADLOAD.DAT");
        try {
            // The expected fault picks the call: "1.5" is a valid number and only fails when a
            // whole one is asked for.
            if (std::string(b.fault).find("whole") != std::string::npos) {
                in.next_int();
            } else {
                in.next_single();
            }
            ADD_FAILURE() << b.text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("B:DEADLOAD.DAT: "), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(b.fault), std::string::npos) << e.what();
        }
    }
    // 900 is a well-formed whole number, so only the bounds 1 to 800 can refuse it.
    NumberReader range(" 900 ", "B:GEOMETRY.DAT");
    EXPECT_THROW(range.next_int(1, 800, "number of members"), DataError);
}

// The parse stops at the first character that cannot continue the number and never faults: "12-3"
// gives 12, an exponent mark without digits is dropped, and text with no digits gives 0.
// NumberReader refuses such tokens instead.
TEST(LeadingNumber, ReadsLikeTheFieldEditor) {
    EXPECT_DOUBLE_EQ(parse_leading_number("-1.5E3"), -1500);
    EXPECT_DOUBLE_EQ(parse_leading_number("+2.5"), 2.5);
    EXPECT_DOUBLE_EQ(parse_leading_number("1.5E"), 1.5);
    EXPECT_DOUBLE_EQ(parse_leading_number("12-3"), 12);
    EXPECT_DOUBLE_EQ(parse_leading_number("-"), 0);
    EXPECT_DOUBLE_EQ(parse_leading_number("."), 0);
    EXPECT_DOUBLE_EQ(parse_leading_number(""), 0);
}

// Halves round away from zero: 2.125 is exact in binary and becomes 2.13, where printf would give
// 2.12. A number too wide for its picture is written whole behind a percent sign, and a negative
// one that rounds to zero loses its minus. In the exponent form a carry raises the exponent, so
// 99999999 becomes 1.0E+08.
TEST(HashFormat, RoundsAndRightAligns) {
    struct Case {
        const char* pattern;
        double value;
        const char* out;
    } cases[] = {
        {"###", 7, "  7"},
        {"###.##", 3.14159, "  3.14"},
        {"###.##", -3.145001, " -3.15"},
        {"###.##", 0.5, "  0.50"},
        {"###.##", 2.125, "  2.13"},
        {"###.##", -2.125, " -2.13"},
        {"###", 2.5, "  3"},
        {"#####.######", -1.25, "   -1.250000"},
        {"##########", -1266.490765, "     -1266"},
        {"###.##", -0.001, "  0.00"},
        {"##.###", -1, "-1.000"},
        {"####.##", 0, "   0.00"},
        {"###", 1234, "%1234"},
        {"#.#^^^^", 12345678, "1.2E+07"},
        {"#.#^^^^", 99999999, "1.0E+08"},
        {"##.##^^^^", -0.000123, "-1.23E-04"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hash_format(c.pattern, c.value), c.out) << c.pattern << " " << c.value;
}

TEST(ThreeDecimalRounding, RoundsHalfUp) {
    EXPECT_FLOAT_EQ(round3(1.0004f), 1.0f);
    EXPECT_FLOAT_EQ(round3(0.9996f), 1.0f);
    // -0.0004 is nearer to 0 than to -0.001. The comparison treats both zeros as equal, so the
    // sign of the result is not tested.
    EXPECT_FLOAT_EQ(round3(-0.0004f), 0.0f);
    EXPECT_FLOAT_EQ(round3(2.5f), 2.5f);
}

}  // namespace
}  // namespace kaldex
