#pragma once
// A 64-bit sum of a file's contents that tells a damaged or cut file from the one that was
// saved: a lost block of data (zeros in place of the values), a shortened file or another
// run's file. Not a protection against anyone forging a file.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kaldex {

inline std::uint64_t content_sum(std::string_view bytes) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    std::uint64_t h = 0x243F6A8885A308D3ULL ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * kMultiplier;
        h ^= h >> 29;
    }
    std::uint64_t tail = 0;
    if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    h = (h ^ tail ^ (static_cast<std::uint64_t>(bytes.size() - i) << 56)) * kMultiplier;
    return h ^ (h >> 32);
}

}  // namespace kaldex
