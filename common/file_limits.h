#pragma once
// Every stored file has a largest size its format allows at the suite's limits (400 joints, 800
// members, the section and load limits): a larger file is refused before a byte of it is read,
// so a damaged or foreign file costs neither the memory nor the time of reading it. Text files
// of numbers are allowed a fixed number of bytes for each number the format can hold (far more
// than any writer uses, blanks and line ends included); a random-access file must have exactly
// the length its counts give.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "errors.h"
#include "files.h"

namespace kaldex {

inline constexpr std::uintmax_t kBytesPerNumber = 40;
// A free text line of a text file (the project name and date of GEOMETRY.DAT).
inline constexpr std::uintmax_t kBytesPerTextLine = 256;

// The largest text file holding at most `numbers` numbers and `text_lines` text lines.
constexpr std::uintmax_t text_file_limit(std::uintmax_t numbers, std::uintmax_t text_lines = 0) {
    return numbers * kBytesPerNumber + text_lines * kBytesPerTextLine;
}

// KALDEX.INF: 5-byte records up to the terminal table, then 18 terminal entries of 40 bytes.
inline constexpr std::uintmax_t kConfigFileLimit = 480 + 18 * 40;

// The journal of a file set (COMMIT.JNL): one line per change, "REPLACE scratch target" or
// "DELETE target", each name at most a file-system name long (with "../" for a file of the
// project root), and no set changes more than this many files.
inline constexpr std::uintmax_t kMostJournalEntries = 128;
inline constexpr std::uintmax_t kLongestJournalName = 3 + 255;
// A line is "REPLACE scratch target length sum"; the last line is "END" and a sum.
inline constexpr std::uintmax_t kLongestJournalNumber = 20;
constexpr std::uintmax_t journal_size_limit() {
    constexpr std::uintmax_t line =
        sizeof "REPLACE " + 2 * kLongestJournalName + 2 * (1 + kLongestJournalNumber) + 1;
    return kMostJournalEntries * line + sizeof "END " + kLongestJournalNumber + 1;
}

// The file's size in bytes; a file that cannot be looked at is a DataError in the suite's words.
inline std::uintmax_t stored_size(const ProjectFile& f) {
    struct stat st {};
    if (::stat(f.path.c_str(), &st) != 0) throw DataError(f.display + ": " + system_fault(errno));
    if (S_ISDIR(st.st_mode)) throw DataError(f.display + ": " + system_fault(EISDIR));
    return static_cast<std::uintmax_t>(st.st_size);
}

// False when the file is missing or has length 0 (not entered or not computed yet); a file that
// is there but cannot be looked at (no permission) is a DataError, never taken as missing.
inline bool holds_data(const ProjectFile& f) {
    struct stat st {};
    if (::stat(f.path.c_str(), &st) != 0) {
        if (errno == ENOENT) return false;
        throw DataError(f.display + ": " + system_fault(errno));
    }
    if (S_ISDIR(st.st_mode)) throw DataError(f.display + ": " + system_fault(EISDIR));
    return st.st_size > 0;
}

// Whether the file is there; a file that cannot be looked at is a DataError, never "missing".
inline bool exists_as_file(const ProjectFile& f) {
    struct stat st {};
    if (::stat(f.path.c_str(), &st) == 0) return true;
    if (errno == ENOENT) return false;
    throw DataError(f.display + ": " + system_fault(errno));
}

[[noreturn]] inline void refuse_size(const ProjectFile& f, std::uintmax_t size,
                                     std::uintmax_t limit) {
    throw DataError(f.display + ": file too large (" + std::to_string(size) + " bytes; at most " +
                    std::to_string(limit) + " at the suite's limits)");
}

// Refuses a file larger than `limit` before it is read.
inline void check_size_within(const ProjectFile& f, std::uintmax_t limit) {
    const std::uintmax_t size = stored_size(f);
    if (size > limit) refuse_size(f, size, limit);
}

// A random-access file must be exactly as long as its counts give (`counts` says which, for the
// message: "4 joints and 3 members").
inline void check_exact_length(const ProjectFile& f, std::uintmax_t length,
                               const std::string& counts) {
    const std::uintmax_t size = stored_size(f);
    if (size != length) {
        throw DataError(f.display + ": damaged (" + std::to_string(size) + " bytes; " + counts +
                        " give " + std::to_string(length) + ")");
    }
}

// A random-access file of fixed-length records that keeps records past those in use (EQUIV.DAT
// keeps those of a larger frame): whole records, at least as many as in use, at most as many as
// the limits allow.
inline void check_record_count(const ProjectFile& f, std::uintmax_t record_length,
                               std::uintmax_t in_use, std::uintmax_t most,
                               const std::string& counts) {
    const std::uintmax_t size = stored_size(f);
    if (size % record_length != 0 || size < in_use * record_length || size > most * record_length) {
        throw DataError(f.display + ": damaged (" + std::to_string(size) + " bytes; " + counts +
                        " need whole records of " + std::to_string(record_length) + " bytes, " +
                        std::to_string(in_use) + " to " + std::to_string(most) + " of them)");
    }
}

// The whole file, refused at once when it is larger than `limit`. Read failures are
// DataErrors in the suite's words ("file not found", "permission denied", ...).
inline std::string read_file_within(const ProjectFile& f, std::uintmax_t limit) {
    const int fd = ::open(f.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw DataError(f.display + ": " + system_fault(errno));
    auto fail = [&](int err) {
        ::close(fd);
        throw DataError(f.display + ": " + system_fault(err));
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail(errno);
    if (S_ISDIR(st.st_mode)) fail(EISDIR);
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > limit) {
        ::close(fd);
        refuse_size(f, size, limit);
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(errno);
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (out.size() > limit) {
            ::close(fd);
            refuse_size(f, out.size(), limit);
        }
    }
    ::close(fd);
    return out;
}

}  // namespace kaldex
