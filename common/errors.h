#pragma once
// Faults that end a program with a one-line message and a non-zero exit, and the words those
// messages use for what the system reported and for what a damaged file holds.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace kaldex {

// A stored file is missing, truncated or malformed. The message names the file and the fault.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file could not be written (disk full, no permission). Never reported as success.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An output the command line asked for lies among the project's own files (a drive folder, a
// file the suite reads or writes, the project folder itself): refused before anything is
// written, as a usage fault. The message names the path and the rule.
struct OutputRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The keyboard ran out of keys (standard input closed).
struct EndOfInput : std::runtime_error {
    EndOfInput() : std::runtime_error("end of keyboard input") {}
};

// The user pressed the abandon key in a program that has one; the program hands over to MENU.
struct Abandoned {};

// A byte as a message shows it: printable ASCII as it is, anything else as an escape ("\x1b").
inline void append_shown(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    if (c >= 0x20 && c < 0x7F) {
        out += static_cast<char>(c);
        return;
    }
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

// Text taken from a file, fit to stand in a one-line message: a byte outside printable ASCII is
// shown as an escape (a backslash too, so that no file text reads as one), so a damaged file
// cannot clear the screen or retitle the window, and a token longer than 20 characters is cut,
// with "..." after it.
inline std::string shown_text(std::string_view token) {
    constexpr std::size_t kLongest = 20;
    std::string out;
    for (std::size_t i = 0; i < token.size() && i < kLongest; ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        if (c == '\\') {
            out += "\\x5c";
        } else {
            append_shown(out, c);
        }
    }
    if (token.size() > kLongest) out += "...";
    return out;
}

// A whole message as it reaches the terminal: the last guard, whatever built the message.
inline std::string shown_line(std::string_view line) {
    std::string out;
    for (char c : line) append_shown(out, static_cast<unsigned char>(c));
    return out;
}

// What an operating-system failure means, in the suite's own words (never the library's text).
inline std::string system_fault(int err) {
    switch (err) {
        case ENOENT:
            return "file not found";
        case EACCES:
        case EPERM:
            return "permission denied";
        case EISDIR:
            return "is a folder, not a file";
        case ENOTDIR:
            return "a part of its path is not a folder";
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EFBIG:
            return "file too large for this system";
        case EROFS:
            return "the disk is read-only";
        case EIO:
            return "the disk cannot be read or written (input/output error)";
        case ENAMETOOLONG:
            return "name too long";
        case ELOOP:
            return "too many links on its path";
        case EMFILE:
        case ENFILE:
            return "too many files open";
        case ENOMEM:
            return "not enough memory";
        case EBUSY:
        case ETXTBSY:
            return "in use by another program";
        default:
            return "system error " + std::to_string(err);
    }
}
inline std::string system_fault(const std::error_code& ec) {
    return system_fault(ec.value());
}
// A failure of std::filesystem about a file the user knows as `display`.
inline std::string system_fault(const std::string& display,
                                const std::filesystem::filesystem_error& e) {
    return display + ": " + system_fault(e.code());
}

}  // namespace kaldex
