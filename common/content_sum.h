#pragma once
// A 64-bit sum of a file's contents that tells a damaged or cut file from the one that was
// saved: a lost block of data (zeros in place of the values), a shortened file or another
// run's file. Not a protection against anyone forging a file.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kaldex {

// The same sum taken piece by piece, for a file read in runs instead of whole: its length is
// known first (it is part of the sum), and the pieces may end anywhere.
class ContentSum {
  public:
    explicit ContentSum(std::uint64_t size) : h_(kSeed ^ size) {}
    void add(std::string_view bytes) {
        const char* p = bytes.data();
        std::size_t n = bytes.size();
        if (held_ > 0) {
            const std::size_t take = n < 8 - held_ ? n : 8 - held_;
            std::memcpy(word_ + held_, p, take);
            held_ += take;
            p += take;
            n -= take;
            if (held_ < 8) return;
            mix(word_);
            held_ = 0;
        }
        for (; n >= 8; p += 8, n -= 8) mix(p);
        std::memcpy(word_, p, n);
        held_ = n;
    }
    std::uint64_t value() const {
        std::uint64_t tail = 0;
        std::memcpy(&tail, word_, held_);
        const std::uint64_t h =
            (h_ ^ tail ^ (static_cast<std::uint64_t>(held_) << 56)) * kMultiplier;
        return h ^ (h >> 32);
    }

  private:
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    static constexpr std::uint64_t kSeed = 0x243F6A8885A308D3ULL;
    void mix(const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h_ = (h_ ^ w) * kMultiplier;
        h_ ^= h_ >> 29;
    }
    std::uint64_t h_;
    char word_[8] = {};
    std::size_t held_ = 0;
};

inline std::uint64_t content_sum(std::string_view bytes) {
    ContentSum sum(bytes.size());
    sum.add(bytes);
    return sum.value();
}

}  // namespace kaldex
