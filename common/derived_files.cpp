#include "derived_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "content_sum.h"
#include "errors.h"
#include "files.h"

namespace kaldex {

namespace {

std::filesystem::path record_path(const std::filesystem::path& folder) {
    return folder / kDerivedRecordName;
}

std::string read_all(int fd) {
    std::string out;
    char buf[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        at += n;
    }
    return out;
}

}  // namespace

bool is_derived_file(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name == "BANDFACT.DAT" || name == "VECINDEX.DAT" || name == "EQUIV.DAT" ||
           name == kDerivedRecordName || name.ends_with("EMPO.DAT") || name.ends_with("SOLU.DAT") ||
           name.ends_with(".STG") || name == "SECORDER.DAT" || name == "MODES.DAT" ||
           name == "DESIGN.DAT" || name == "ANALYSIS.RUN";
}

// EQUIV.DAT, in the project root, is not: it is only ever saved whole and flushed. Nor are the
// staged files: the run's own record (ANALYSIS.STG) lists the length and sum of each one.
bool is_checked_file(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return is_derived_file(file) && name != kDerivedRecordName && name != "EQUIV.DAT" &&
           !name.ends_with(".STG");
}

SavedContents saved_contents(std::string_view bytes) {
    return {bytes.size(), content_sum(bytes)};
}

namespace {

constexpr std::string_view kEnd = "END ";

std::string hex_sum(std::uint64_t sum) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(sum));
    return text;
}

// One line per file, "NAME SIZE SUM" ("NAME - -" while pending), then "END SUM" of the lines
// before it: a record cut short, zeroed or empty has no line that checks it.
bool parse_record(const std::string& text, DerivedRecord& record) {
    const std::size_t end = text.rfind(kEnd);
    if (end == std::string::npos || (end > 0 && text[end - 1] != '\n')) return false;
    const std::string body = text.substr(0, end);
    if (text.substr(end) != std::string(kEnd) + hex_sum(content_sum(body)) + "\n") return false;
    std::istringstream in(body);
    std::string name, size, sum;
    while (in >> name >> size >> sum) {
        if (!is_checked_file(name)) return false;
        if (size == "-" && sum == "-") {
            record[name] = kPending;
            continue;
        }
        char* end_size = nullptr;
        char* end_sum = nullptr;
        const std::uintmax_t length = std::strtoull(size.c_str(), &end_size, 10);
        const std::uint64_t value = std::strtoull(sum.c_str(), &end_sum, 16);
        if (*end_size != '\0' || sum.size() != 16 || *end_sum != '\0') return false;
        record[name] = {length, value};
    }
    return in.eof();
}

bool is_pending(const SavedContents& s) {
    return s.size == kPending.size && s.sum == kPending.sum;
}

}  // namespace

FolderRecord read_derived_record(const std::filesystem::path& folder) {
    FolderRecord r;
    const int fd = ::open(record_path(folder).c_str(), O_RDONLY);
    if (fd < 0) return r;
    r.present = true;
    const std::string text = read_all(fd);
    ::close(fd);
    r.readable = parse_record(text, r.files);
    if (!r.readable) r.files.clear();
    return r;
}

DerivedRecord current_record(const std::filesystem::path& folder) {
    return current_record(folder, read_derived_record(folder));
}

DerivedRecord current_record(const std::filesystem::path& folder, FolderRecord r) {
    if (r.readable) return r.files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (!is_checked_file(e.path()) || !e.is_regular_file(ec)) continue;
        if (r.present) {
            r.files[name] = kPending;
            continue;
        }
        const int fd = ::open(e.path().c_str(), O_RDONLY);
        if (fd < 0) continue;
        r.files[name] = saved_contents(read_all(fd));
        ::close(fd);
    }
    return r.files;
}

std::string derived_record_text(const DerivedRecord& record) {
    std::string text;
    for (const auto& [name, saved] : record) {
        text += is_pending(saved)
                    ? name + " - -\n"
                    : name + " " + std::to_string(saved.size) + " " + hex_sum(saved.sum) + "\n";
    }
    return text + std::string(kEnd) + hex_sum(content_sum(text)) + "\n";
}

namespace {

[[noreturn]] void report_damaged(const std::string& display) {
    throw DataError(display + ": damaged file (not as the analysis saved it)");
}

// The record's entry for a checked file, or nullptr when the file is read as it is.
const SavedContents* recorded_entry(const FolderRecord& record, const std::filesystem::path& file,
                                    const std::string& display) {
    if (record.present && !record.readable) report_damaged(display);
    const auto it = record.files.find(file.filename().string());
    return it == record.files.end() ? nullptr : &it->second;
}

}  // namespace

void check_derived(const std::filesystem::path& file, const std::string& display,
                   std::string_view contents) {
    if (!is_checked_file(file)) return;
    const FolderRecord record = read_derived_record(file.parent_path());
    const SavedContents* saved = recorded_entry(record, file, display);
    if (!saved) return;
    const SavedContents now = saved_contents(contents);
    if (now.size != saved->size || now.sum != saved->sum) report_damaged(display);
}

void check_derived(const std::filesystem::path& file, const std::string& display, int fd) {
    if (!is_checked_file(file)) return;
    struct stat st {};
    if (::stat(record_path(file.parent_path()).c_str(), &st) != 0) return;
    const FolderRecord record = read_derived_record(file.parent_path());
    const SavedContents* saved = recorded_entry(record, file, display);
    if (!saved) return;
    // The length first: a file of another length is damaged without reading it, however large.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || static_cast<std::uintmax_t>(opened.st_size) != saved->size)
        report_damaged(display);
    // Summed as it is read, in runs: the file is not held twice (its reader has its own copy).
    ContentSum sum(saved->size);
    std::uintmax_t read = 0;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(read));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        sum.add(std::string_view(buf, static_cast<std::size_t>(n)));
        read += static_cast<std::uintmax_t>(n);
    }
    if (read != saved->size || sum.value() != saved->sum) report_damaged(display);
}

namespace {

// Not flushed: should an older record come back after a power cut, the file reads as damaged
// (its old entry or its pending mark does not match what a power cut left); should the record
// come back cut or zeroed, every file it covers does. The first record of a folder is the
// exception (`first`: the folder had none), flushed once: were it lost, the files would be read
// as they are.
void save_record(const std::filesystem::path& folder, const DerivedRecord& record, bool first) {
    const std::string text = derived_record_text(record);
    const std::filesystem::path scratch = scratch_beside(record_path(folder), "tmp");
    const std::string display = folder.filename().string() + ":" + kDerivedRecordName;
    write_unflushed(scratch, text, display);
    if (first) {
        const int fd = ::open(scratch.c_str(), O_RDONLY);
        const bool ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok) {
            ::unlink(scratch.c_str());
            throw WriteError(display + ": cannot write: " + std::strerror(errno));
        }
    }
    if (!swap_into_place(scratch, record_path(folder))) ::unlink(scratch.c_str());
    if (first) flush_folder(folder, display);
}

}  // namespace

void forget_derived(const std::filesystem::path& file) {
    if (!is_checked_file(file)) return;
    const std::filesystem::path folder = file.parent_path();
    FolderRecord was = read_derived_record(folder);
    const bool first = !was.present;
    DerivedRecord record = current_record(folder, std::move(was));
    const std::string name = file.filename().string();
    const auto it = record.find(name);
    if (it != record.end() && is_pending(it->second)) return;
    record[name] = kPending;
    save_record(folder, record, first);
}

void remember_derived(const std::filesystem::path& file, std::string_view contents) {
    if (is_checked_file(file)) remember_derived(file, saved_contents(contents));
}

void remember_derived(const std::filesystem::path& file, const SavedContents& saved) {
    if (!is_checked_file(file)) return;
    const std::filesystem::path folder = file.parent_path();
    FolderRecord was = read_derived_record(folder);
    const bool first = !was.present;
    DerivedRecord record = current_record(folder, std::move(was));
    record[file.filename().string()] = saved;
    save_record(folder, record, first);
}

}  // namespace kaldex
