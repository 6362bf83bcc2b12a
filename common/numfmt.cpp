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

std::string with_sign_and_blank(std::string digits) {
    if (!digits.empty() && digits[0] == '-') return digits + " ";
    return " " + digits + " ";
}

// The digits of printf's %.*G: to_chars gives the same text with a lower-case exponent letter.
std::string general(double v, int digits) {
    if (v == 0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    std::string s(buf, res.ptr);
    for (char& c : s) {
        if (c == 'e') c = 'E';
    }
    return s;
}

}  // namespace

std::string free_int(long v) {
    return with_sign_and_blank(std::to_string(v));
}
std::string free_single(float v) {
    return with_sign_and_blank(general(v, 7));
}
std::string free_double(double v) {
    return with_sign_and_blank(general(v, 16));
}

std::string stored_single(float v) {
    if (!std::isfinite(v)) throw WriteError("a value to store is not a finite number");
    return free_single(v);
}

std::string stored_double(double v) {
    if (!std::isfinite(v)) throw WriteError("a value to store is not a finite number");
    return free_double(v);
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
