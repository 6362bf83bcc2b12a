#include "numfmt.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "errors.h"

namespace kaldex {

// The general path: zero, values outside the float normals, and values MBF cannot hold.
static MbfBytes mbf_from_float_general(float v) {
    if (std::isnan(v) || std::isinf(v)) {
        throw DataError("value cannot be stored in binary form: not a finite number");
    }
    MbfBytes out{0, 0, 0, 0};
    if (v == 0.0f) return out;
    int exp2 = 0;
    // v = frac * 2^exp2 with frac in [0.5, 1): MBF keeps 0.1mmm... * 2^(E-128).
    double frac = std::frexp(static_cast<double>(std::fabs(v)), &exp2);
    // 24 significant bits, rounded to nearest (exact for every normal float).
    auto mant = static_cast<std::uint32_t>(std::llround(std::ldexp(frac, 24)));
    if (mant >= (1u << 24)) {
        mant >>= 1;
        ++exp2;
    }
    int e = exp2 + 128;
    if (e > 255) throw DataError("value cannot be stored in binary form: too large");
    if (e < 1) return out;  // below the smallest binary value: stored as 0
    std::uint32_t m = mant & 0x7FFFFFu;
    out[0] = static_cast<std::uint8_t>(m & 0xFF);
    out[1] = static_cast<std::uint8_t>((m >> 8) & 0xFF);
    out[2] = static_cast<std::uint8_t>((m >> 16) & 0x7F);
    if (std::signbit(v)) out[2] |= 0x80;
    out[3] = static_cast<std::uint8_t>(e);
    return out;
}

static float float_from_mbf_general(const std::uint8_t* b) {
    if (b[3] == 0) return 0.0f;
    std::uint32_t m = b[0] | (b[1] << 8) | ((b[2] & 0x7Fu) << 16);
    double frac = static_cast<double>(m | 0x800000u);  // leading 1 restored
    double v = std::ldexp(frac, static_cast<int>(b[3]) - 128 - 24);
    if (v > std::numeric_limits<float>::max()) v = std::numeric_limits<float>::max();
    return static_cast<float>((b[2] & 0x80) ? -v : v);
}

// For normal floats the two formats differ only in the exponent bias (MBF is 2 higher) and in
// where the sign bit stands, so the conversion is a shuffle of bits.
MbfBytes mbf_from_float(float v) {
    std::uint32_t b = std::bit_cast<std::uint32_t>(v);
    std::uint32_t e = (b >> 23) & 0xFF;
    if (e == 0 || e >= 254) return mbf_from_float_general(v);
    std::uint32_t w = ((e + 2) << 24) | ((b >> 31) << 23) | (b & 0x7FFFFF);
    return {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
            static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 24)};
}

float float_from_mbf(const std::uint8_t* p) {
    std::uint32_t w = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    std::uint32_t e = w >> 24;
    if (e <= 2) return float_from_mbf_general(p);
    return std::bit_cast<float>((((w >> 23) & 1) << 31) | ((e - 2) << 23) | (w & 0x7FFFFF));
}

namespace {

// The 4 bytes of an MBF value, least significant first.
inline void store_word(std::uint8_t* p, std::uint32_t w) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &w, 4);
    } else {
        p[0] = static_cast<std::uint8_t>(w);
        p[1] = static_cast<std::uint8_t>(w >> 8);
        p[2] = static_cast<std::uint8_t>(w >> 16);
        p[3] = static_cast<std::uint8_t>(w >> 24);
    }
}

}  // namespace

// float: sign | exponent e (8 bits) | mantissa (23), value 1.m * 2^(e - 127).
// MBF, as a little-endian word: exponent e' (8 bits) | sign | mantissa, 1.m * 2^(e' - 129).
void mbf_from_floats(std::span<const float> values, std::uint8_t* out) {
    // Every value as a normal one first, then the rare ones: zeros of either sign (stored as 0),
    // subnormals, values too large for MBF and non-finite ones (the common conversion).
    std::uint32_t rare = 0;
    const float* __restrict from = values.data();
    std::uint8_t* __restrict to = out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t b;
        std::memcpy(&b, from + i, 4);
        const std::uint32_t e = (b >> 23) & 0xFFu;
        rare |= (e == 0 || e >= 254) ? 1u : 0u;
        store_word(to + 4 * i, ((e + 2) << 24) | ((b >> 31) << 23) | (b & 0x7FFFFFu));
    }
    if (rare == 0) return;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t b;
        std::memcpy(&b, from + i, 4);
        const std::uint32_t e = (b >> 23) & 0xFFu;
        if (e == 0 && (b & 0x7FFFFFFFu) == 0) {
            store_word(to + 4 * i, 0);
        } else if (e == 0 || e >= 254) {
            const MbfBytes m = mbf_from_float(from[i]);
            std::memcpy(to + 4 * i, m.data(), 4);
        }
    }
}

namespace {

// Exact powers of ten as doubles (up to 1E22 every one is exact).
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactPowers = 22;

// Upper-case exponent letter, as the files have always had it.
char* upper_exponent(char* first, char* last) {
    for (char* c = first; c != last; ++c) {
        if (*c == 'e') *c = 'E';
    }
    return last;
}

// The digits of printf's %.*G: to_chars gives the same text with a lower-case exponent letter.
char* general(char* out, double v, int digits) {
    if (v == 0) {
        *out = '0';
        return out + 1;
    }
    const auto res = std::to_chars(out, out + 40, v, std::chars_format::general, digits);
    return upper_exponent(out, res.ptr);
}

// The seven significant digits of a single value and their decimal exponent, when plain double
// arithmetic decides them beyond doubt: the value scaled into [1E6, 1E7) is one correctly
// rounded product, within 1E-9 of the exact one, so unless it lies that close to a rounding tie
// its nearest whole number is the one exact arithmetic gives. Values whose scale is no exact
// power of ten, and near-ties, are left to the general conversion.
bool seven_digits(float v, std::uint32_t& digits, int& exponent) {
    const double a = std::fabs(static_cast<double>(v));
    if (!(a >= 1e-15 && a < 1e22)) return false;
    // a lies in [2^b, 2^(b+1)) for the exponent b of its bits (a single is a normal double), so
    // this is floor(log10(a)), or one below it.
    const int b = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7FF) - 1023;
    int x = static_cast<int>(std::floor(b * 0.30102999566398120));
    for (int tries = 0; tries < 3; ++tries) {
        const int k = 6 - x;
        if (k > kExactPowers || -k > kExactPowers) return false;
        const double p = k >= 0 ? a * kPowersOfTen[k] : a / kPowersOfTen[-k];
        if (p < 1e6) {
            --x;
            continue;
        }
        if (p >= 1e7) {
            ++x;
            continue;
        }
        const double whole = std::floor(p);
        const double fraction = p - whole;
        if (std::fabs(fraction - 0.5) < 1e-6) return false;
        auto n = static_cast<std::uint32_t>(whole);
        if (fraction > 0.5) ++n;
        if (n == 10000000u) {
            n = 1000000u;
            ++x;
        }
        digits = n;
        exponent = x;
        return true;
    }
    return false;
}

// printf's %.7G of a single value, written from its seven digits: fixed notation for decimal
// exponents -4 to 6, else one digit, the point and the rest, "E", the sign and two digits at
// least; trailing zeros of a fraction and a point without one dropped.
char* single_general(char* out, float v) {
    std::uint32_t n = 0;
    int x = 0;
    if (v == 0 || !seven_digits(v, n, x)) return general(out, v, 7);
    char d[7];
    for (int i = 6; i >= 0; --i) {
        d[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    int used = 7;
    while (used > 1 && d[used - 1] == '0') --used;
    char* p = out;
    if (v < 0) *p++ = '-';
    if (x < -4 || x >= 7) {
        *p++ = d[0];
        if (used > 1) {
            *p++ = '.';
            for (int i = 1; i < used; ++i) *p++ = d[i];
        }
        *p++ = 'E';
        *p++ = x < 0 ? '-' : '+';
        const int ax = std::abs(x);
        if (ax >= 10)
            *p++ = static_cast<char>('0' + ax / 10);
        else
            *p++ = '0';
        *p++ = static_cast<char>('0' + ax % 10);
    } else if (x >= 0) {
        for (int i = 0; i <= x; ++i) *p++ = d[i];
        if (used > x + 1) {
            *p++ = '.';
            for (int i = x + 1; i < used; ++i) *p++ = d[i];
        }
    } else {
        *p++ = '0';
        *p++ = '.';
        for (int i = 0; i < -x - 1; ++i) *p++ = '0';
        for (int i = 0; i < used; ++i) *p++ = d[i];
    }
    return p;
}

// The free format around the digits written at buf + 1: the sign position (a blank, or the
// minus sign the digits begin with) and one trailing blank, appended in one piece.
void append_signed(std::string& out, char* buf, char* last) {
    char* first = buf + 1;
    if (*first != '-') *--first = ' ';
    *last++ = ' ';
    out.append(first, last);
}

// The free format of a single written in place: the sign position and one trailing blank. Only
// a value below zero (or a NaN with its sign set) begins its text with the minus sign; a zero of
// either sign is "0".
char* put_free_single(char* p, float v) {
    if (!(std::signbit(v) && v != 0)) *p++ = ' ';
    p = single_general(p, v);
    *p++ = ' ';
    return p;
}

// Room for the longest of those texts (a sign, seven digits, the point, a four-character exponent
// and the blank), and what the general conversion may look ahead of the value it writes.
constexpr std::size_t kSingleRoom = 16;
constexpr std::size_t kConversionMargin = 48;

// A run of singles written in place in the text, which grows once and is cut to what was written,
// instead of an append per number; a value to store that is no finite number ends the run there.
void append_singles(std::string& out, std::span<const float> values, bool stored) {
    const std::size_t start = out.size();
    out.resize(start + kSingleRoom * values.size() + kConversionMargin);
    char* const first = out.data();
    char* p = first + start;
    for (float v : values) {
        if (stored && !std::isfinite(v)) {
            out.resize(static_cast<std::size_t>(p - first));
            throw WriteError("a value to store is not a finite number");
        }
        p = put_free_single(p, v);
    }
    out.resize(static_cast<std::size_t>(p - first));
}

}  // namespace

void append_free_singles(std::string& out, std::span<const float> values) {
    append_singles(out, values, false);
}
void append_stored_singles(std::string& out, std::span<const float> values) {
    append_singles(out, values, true);
}

void append_free_int(std::string& out, long v) {
    char buf[24];
    append_signed(out, buf, std::to_chars(buf + 1, buf + sizeof buf - 1, v).ptr);
}
void append_free_single(std::string& out, float v) {
    char buf[48];
    append_signed(out, buf, single_general(buf + 1, v));
}
void append_free_double(std::string& out, double v) {
    char buf[48];
    append_signed(out, buf, general(buf + 1, v, 16));
}

void append_stored_single(std::string& out, float v) {
    if (!std::isfinite(v)) throw WriteError("a value to store is not a finite number");
    append_free_single(out, v);
}
void append_stored_double(std::string& out, double v) {
    if (!std::isfinite(v)) throw WriteError("a value to store is not a finite number");
    append_free_double(out, v);
}

std::string free_int(long v) {
    std::string t;
    append_free_int(t, v);
    return t;
}
std::string free_single(float v) {
    std::string t;
    append_free_single(t, v);
    return t;
}
std::string free_double(double v) {
    std::string t;
    append_free_double(t, v);
    return t;
}
std::string stored_single(float v) {
    std::string t;
    append_stored_single(t, v);
    return t;
}
std::string stored_double(double v) {
    std::string t;
    append_stored_double(t, v);
    return t;
}

float round3(float x) {
    return std::floor(x * 1000.0f + 0.5f) / 1000.0f;
}

std::string hash_format(std::string_view pattern, double v) {
    int before = 0, after = 0;
    bool point = false, exponent = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '#') {
            (point ? after : before)++;
        } else if (c == '.') {
            point = true;
        } else if (c == '^') {
            exponent = true;
        }
    }
    const int width = static_cast<int>(pattern.size());
    char buf[128];
    std::string s;
    if (!std::isfinite(v)) {
        s = std::isnan(v) ? "NaN" : (v < 0 ? "-Inf" : "Inf");
    } else if (exponent) {
        // Mantissa with `before` digits ahead of the point (one fewer when a minus is needed).
        int lead = v < 0 ? std::max(before - 1, 0) : before;
        double a = std::fabs(v);
        int e = 0;
        if (a != 0) e = static_cast<int>(std::floor(std::log10(a))) - (lead > 0 ? lead - 1 : -1);
        double mant = a / std::pow(10.0, e);
        // Rounding may carry into a new digit: renormalise.
        double limit = std::pow(10.0, std::max(lead, 0));
        std::snprintf(buf, sizeof buf, "%.*f", after, mant);
        if (std::atof(buf) >= limit && a != 0) {
            ++e;
            mant = a / std::pow(10.0, e);
            std::snprintf(buf, sizeof buf, "%.*f", after, mant);
        }
        std::string m = buf;
        if (lead == 0 && m.rfind("0.", 0) == 0) m.erase(0, 1);
        char ebuf[16];
        std::snprintf(ebuf, sizeof ebuf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        s = (v < 0 ? "-" : "") + m + ebuf;
    } else {
        // Halves round away from zero, as report formats always have.
        double scale = std::pow(10.0, after);
        double r = std::floor(std::fabs(v) * scale + 0.5) / scale;
        std::snprintf(buf, sizeof buf, "%.*f", after, v < 0 ? -r : r);
        s = buf;
        // A value that rounds to zero prints without a minus sign.
        if (s[0] == '-' && std::strspn(s.c_str() + 1, "0.") == s.size() - 1) s.erase(0, 1);
        if (!point && s.find('.') != std::string::npos) s.erase(s.find('.'));
        if (point && after == 0 && s.find('.') == std::string::npos) s += '.';
        // No room for the leading zero of a fraction: drop it, as the printers of old did.
        if (static_cast<int>(s.size()) > width) {
            if (s.rfind("0.", 0) == 0)
                s.erase(0, 1);
            else if (s.rfind("-0.", 0) == 0)
                s.erase(1, 1);
        }
    }
    if (static_cast<int>(s.size()) > width) return "%" + s;
    return std::string(width - s.size(), ' ') + s;
}

namespace {

// Length of the number literal at the start of t (0 when none).
std::size_t literal_length(std::string_view t, bool allow_trailing_exponent_letter) {
    std::size_t i = 0, n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < n && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
        std::size_t ed = 0;
        while (j < n && std::isdigit(static_cast<unsigned char>(t[j]))) ++j, ++ed;
        if (ed > 0)
            i = j;
        else if (allow_trailing_exponent_letter)
            i = j;  // "1.5E" reads as 1.5
    }
    return i;
}

double to_double(std::string_view literal) {
    // The common forms read without a copy; a "D" exponent, a leading "+" or a bare point go
    // the long way.
    {
        const char* first = literal.data();
        const char* last = first + literal.size();
        double v = 0;
        auto res = std::from_chars(first, last, v);
        if (res.ec == std::errc() && res.ptr == last) return v;
        if (res.ec == std::errc::result_out_of_range) return HUGE_VAL;
    }
    std::string s(literal);
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    for (char& c : s) {
        if (c == 'D' || c == 'd') c = 'E';
    }
    // An exponent letter without digits is dropped.
    while (!s.empty() &&
           (s.back() == 'E' || s.back() == 'e' || s.back() == '+' || s.back() == '-')) {
        if (s.size() == 1) break;
        s.pop_back();
    }
    return std::strtod(s.c_str(), nullptr);
}

bool is_separator(char c) {
    return c == ' ' || c == ',' || c == '\n' || c == '\r' || c == '\t';
}

// The forms the writers produce ("-1.234567E-05", "250000", "0.12") are read as they are
// scanned: up to 15 significant digits make a whole number that a double holds exactly, and one
// multiplication or division by an exact power of ten rounds it correctly, as the full
// conversion would. Returns the end of the number, or nullptr for anything else (a leading "+",
// a "D" exponent, more digits, a larger exponent, no digits), which is left to the full reading
// to take or refuse. The text ends with a NUL, which no number goes past.
const char* read_plain_number(const char* p, double& value) {
    auto digit = [](char c, unsigned& d) { return (d = static_cast<unsigned>(c - '0')) < 10u; };
    unsigned d = 0;
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* const start = p;
    while (*p == '0') ++p;  // leading zeros: no value, and not significant
    const char* const first = p;
    std::uint64_t whole = 0;
    for (; digit(*p, d); ++p) whole = whole * 10 + d;  // past 19 digits it wraps, refused below
    int significant = static_cast<int>(p - first);
    int digits = static_cast<int>(p - start), scale = 0;
    if (*p == '.') {
        const char* const fraction = ++p;
        if (whole == 0) {
            while (*p == '0') ++p;
        }
        const char* const counted = p;
        for (; digit(*p, d); ++p) whole = whole * 10 + d;
        significant += static_cast<int>(p - counted);
        scale = -static_cast<int>(p - fraction);
        digits += static_cast<int>(p - fraction);
    }
    if (digits == 0 || significant > 15) return nullptr;
    if (*p == 'E' || *p == 'e') {
        ++p;
        const bool below = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        const char* const exponent_digits = p;
        int exponent = 0;
        for (; digit(*p, d); ++p) {
            if (exponent < 1000) exponent = exponent * 10 + static_cast<int>(d);
        }
        if (p == exponent_digits) return nullptr;
        scale += below ? -exponent : exponent;
    }
    if (scale > kExactPowers || -scale > kExactPowers) return nullptr;
    const auto w = static_cast<double>(whole);
    const double v = scale >= 0 ? w * kPowersOfTen[scale] : w / kPowersOfTen[-scale];
    value = negative ? -v : v;
    return p;
}

}  // namespace

double parse_leading_number(std::string_view text) {
    std::size_t n = literal_length(text, true);
    if (n == 0) return 0;
    double v = to_double(text.substr(0, n));
    return std::isfinite(v) ? v : 0;
}

NumberReader::NumberReader(std::string text, std::string file_name)
    : text_(std::move(text)), file_(std::move(file_name)) {}

void NumberReader::fail(const std::string& fault) const {
    throw DataError(file_ + ": " + fault);
}

bool NumberReader::at_end() {
    while (pos_ < text_.size() && is_separator(text_[pos_])) ++pos_;
    return pos_ >= text_.size();
}

std::string_view NumberReader::next_token(const char* what) {
    if (at_end()) fail(std::string("file ends where ") + what + " is due");
    std::size_t start = pos_;
    while (pos_ < text_.size() && !is_separator(text_[pos_])) ++pos_;
    return std::string_view(text_).substr(start, pos_ - start);
}

double NumberReader::next_double() {
    // The text ends with a NUL, which is no separator.
    while (is_separator(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) fail("file ends where a number is due");
    const char* const end = text_.data() + text_.size();
    const char* const first = text_.data() + pos_;
    // A lone zero, most of the numbers of a fixed-end or load file (members and joints without
    // load), taken at once; the NUL after the text ends it too.
    if (first[0] == '0' && (first + 1 == end || is_separator(first[1]))) {
        ++pos_;
        return 0;
    }
    double plain = 0;
    const char* const after = read_plain_number(first, plain);
    if (after && (after == end || is_separator(*after))) {
        pos_ = static_cast<std::size_t>(after - text_.data());
        return plain;
    }
    std::string_view t = next_token("a number");
    std::size_t n = literal_length(t, false);
    if (n == 0 || n != t.size()) fail("\"" + shown_text(t) + "\" where a number is due");
    double v = to_double(t);
    if (!std::isfinite(v)) fail("number out of range");
    return v;
}

float NumberReader::next_single() {
    double v = next_double();
    if (std::fabs(v) > std::numeric_limits<float>::max()) fail("number out of range");
    return static_cast<float>(v);
}

long NumberReader::next_int() {
    double v = next_double();
    if (v != std::floor(v) || std::fabs(v) > 2147483647.0) fail("a whole number is due");
    return static_cast<long>(v);
}

int NumberReader::next_int(long lo, long hi, const char* what) {
    if (at_end()) fail(std::string("file ends where ") + what + " is due");
    long v = next_int();
    if (v < lo || v > hi) {
        fail(std::string(what) + " " + std::to_string(v) + " outside " + std::to_string(lo) +
             " to " + std::to_string(hi));
    }
    return static_cast<int>(v);
}

std::string NumberReader::next_line() {
    if (pos_ >= text_.size()) fail("file ends where a text line is due");
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    std::string line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos_ = end < text_.size() ? end + 1 : end;
    return line;
}

}  // namespace kaldex
