#include "analysis/mbf_rows.h"

#include <bit>
#include <cstring>

#include "common/numfmt.h"

namespace kaldex::analysis {

void encode_mbf(std::span<const float> values, std::uint8_t* out) {
    mbf_from_floats(values, out);
}

void decode_mbf(const std::uint8_t* in, std::span<float> values) {
    // Every value as a normal one first (a loop the compiler can widen), then the rare ones
    // with an exponent byte of 0 (the value 0) to 2 (below the float normals).
    std::uint32_t rare = 0;
    const std::uint8_t* __restrict from = in;
    float* __restrict to = values.data();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint8_t* p = from + 4 * i;
        std::uint32_t w;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&w, p, 4);
        } else {
            w = p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                (std::uint32_t{p[3]} << 24);
        }
        const std::uint32_t e = w >> 24;
        rare |= e <= 2 ? 1u : 0u;
        const std::uint32_t bits = ((w >> 23 & 1u) << 31) | ((e - 2) << 23) | (w & 0x7FFFFFu);
        std::memcpy(to + i, &bits, 4);
    }
    if (rare == 0) return;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint8_t* p = in + 4 * i;
        if (p[3] == 0)
            values[i] = 0.0f;
        else if (p[3] <= 2)
            values[i] = float_from_mbf(p);
    }
}

bool held_as_they_are(std::span<const float> values, Zeros zeros) {
    // Exponent 0 and 254, 255 wrap or reach past 252; the zeros are told by their other bits.
    // Four words at a time, with one test at the end: the values are nearly always all plain.
    const std::uint32_t zero_bits = zeros == Zeros::both ? 0x7FFFFFFFu : 0xFFFFFFFFu;
    using Words = std::uint32_t __attribute__((vector_size(16)));
    Words rare4{};
    std::size_t i = 0;
    for (; i + 4 <= values.size(); i += 4) {
        Words b;
        std::memcpy(&b, values.data() + i, sizeof b);
        const Words e = (b >> 23) & 0xFFu;
        rare4 |= (e - 1u > 252u) & ((b & zero_bits) != 0u);
    }
    std::uint32_t rare = rare4[0] | rare4[1] | rare4[2] | rare4[3];
    for (; i < values.size(); ++i) {
        const std::uint32_t b = std::bit_cast<std::uint32_t>(values[i]);
        const std::uint32_t e = (b >> 23) & 0xFFu;
        rare |= static_cast<std::uint32_t>(e - 1u > 252u) &
                static_cast<std::uint32_t>((b & zero_bits) != 0);
    }
    return rare == 0;
}

}  // namespace kaldex::analysis
