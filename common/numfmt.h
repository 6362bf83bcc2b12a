#pragma once
// Number formats of the stored files and of the reports: MBF single, the free numeric text
// form, "#" format strings and three-decimal rounding.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kaldex {

using MbfBytes = std::array<std::uint8_t, 4>;

// float -> 4-byte Microsoft Binary Format, rounding the 24-bit mantissa to nearest.
// Throws DataError for NaN, infinities and magnitudes beyond the MBF range.
MbfBytes mbf_from_float(float v);
// A run of values into their MBF bytes (out holds 4 * values.size()): the same bytes and faults
// as mbf_from_float value by value, the first value MBF cannot hold refused, in one pass over the
// bits for the normal floats that nearly every run holds only.
void mbf_from_floats(std::span<const float> values, std::uint8_t* out);
// 4-byte MBF -> float (exponent byte 0 means 0). MBF values beyond float range do not exist
// except at the very top, which saturates to the largest float.
float float_from_mbf(const std::uint8_t* bytes);
inline float float_from_mbf(const MbfBytes& b) {
    return float_from_mbf(b.data());
}

// Free numeric format: sign position (blank or "-"), the digits, one trailing blank.
std::string free_int(long v);
std::string free_single(float v);   // at most 7 significant digits
std::string free_double(double v);  // at most 16 significant digits
// The same for values going into a stored file: a value that is not a finite number, or a
// single beyond the float range, throws WriteError instead of writing what no reader accepts.
std::string stored_single(float v);
std::string stored_double(double v);
// The same texts appended to a file's text being built, without a string for each number.
void append_free_int(std::string& out, long v);
void append_free_single(std::string& out, float v);
void append_free_double(std::string& out, double v);
void append_stored_single(std::string& out, float v);
void append_stored_double(std::string& out, double v);
// A run of singles appended in one piece: the texts of append_free_single and
// append_stored_single, one after the other (a value to store that is no finite number throws
// with the values before it appended).
void append_free_singles(std::string& out, std::span<const float> values);
void append_stored_singles(std::string& out, std::span<const float> values);

// Three-decimal rounding used when coordinates, lengths and cosines are compared.
float round3(float x);

// "#" format string: marks "#", optional ".", optional "^^^^" exponent part. The value is
// rounded to the marks after the point and right-aligned; a minus sign takes one position.
// A value too wide for its field is shown as "%" followed by the value (the field grows).
std::string hash_format(std::string_view pattern, double v);

// Reads a number literal from the start of text the way the field editor does: optional sign,
// digits, optional point and digits, optional E/D exponent; stops at the first character that
// cannot continue the number; nothing readable gives 0.
double parse_leading_number(std::string_view text);

// Splits the text of a sequential file into tokens at blanks, commas and line ends, and reads
// them as numbers. Every fault is a DataError naming the file.
class NumberReader {
  public:
    NumberReader(std::string text, std::string file_name);
    bool at_end();    // only white space (and separators) left
    long next_int();  // a whole number (a token like "3" or "3.0" or "-2")
    int next_int(long lo, long hi, const char* what);  // whole number in [lo, hi]
    float next_single();
    double next_double();
    std::string next_line();  // a text line (for the two text lines of GEOMETRY.DAT)
    const std::string& file_name() const { return file_; }
    [[noreturn]] void fail(const std::string& fault) const;

  private:
    std::string_view next_token(const char* what);
    std::string text_;
    std::string file_;
    std::size_t pos_ = 0;
};

}  // namespace kaldex
