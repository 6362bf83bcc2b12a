#pragma once
// Runs of single-precision values in their 4-byte MBF form. For every normal float the two
// forms differ only in the exponent bias and the place of the sign, so the conversion stays on
// the bits; zero, the smallest values and values too large for MBF go through the common
// conversion, with the same results and faults.
#include <cstdint>
#include <span>

namespace kaldex::analysis {

// out holds 4 * values.size() bytes. Throws DataError for a value MBF cannot hold.
void encode_mbf(std::span<const float> values, std::uint8_t* out);
void decode_mbf(const std::uint8_t* in, std::span<float> values);

// Zeros either sign of which counts as held as it is (MBF has one zero, so -0 comes back as +0).
enum class Zeros { positive, both };
// True when every value is a normal float below the two top exponents or such a zero: what MBF
// holds exactly, with no conversion to look at.
bool held_as_they_are(std::span<const float> values, Zeros zeros);

}  // namespace kaldex::analysis
