#include "derived_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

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
           name.ends_with(".STG");
}

bool is_checked_file(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return is_derived_file(file) && !name.ends_with(".STG") && name != kDerivedRecordName;
}

SavedContents saved_contents(std::string_view bytes) {
    return {bytes.size(), content_sum(bytes)};
}

DerivedRecord read_derived_record(const std::filesystem::path& folder) {
    DerivedRecord record;
    const int fd = ::open(record_path(folder).c_str(), O_RDONLY);
    if (fd < 0) return record;
    std::istringstream in(read_all(fd));
    ::close(fd);
    std::string name, sum;
    std::uintmax_t size = 0;
    while (in >> name >> size >> sum) {
        char* end = nullptr;
        const std::uint64_t value = std::strtoull(sum.c_str(), &end, 16);
        if (sum.size() != 16 || *end != '\0' || !is_checked_file(name)) return {};
        record[name] = {size, value};
    }
    if (!in.eof()) return {};
    return record;
}

std::string derived_record_text(const DerivedRecord& record) {
    std::string text;
    for (const auto& [name, saved] : record) {
        char sum[17];
        std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(saved.sum));
        text += name + " " + std::to_string(saved.size) + " " + sum + "\n";
    }
    return text;
}

void check_derived(const std::filesystem::path& file, const std::string& display,
                   std::string_view contents) {
    if (!is_checked_file(file)) return;
    const DerivedRecord record = read_derived_record(file.parent_path());
    const auto it = record.find(file.filename().string());
    if (it == record.end()) return;
    const SavedContents now = saved_contents(contents);
    if (now.size != it->second.size || now.sum != it->second.sum) {
        throw DataError(display + ": damaged file (not as the analysis saved it)");
    }
}

void check_derived(const std::filesystem::path& file, const std::string& display, int fd) {
    if (!is_checked_file(file)) return;
    struct stat st {};
    if (::stat(record_path(file.parent_path()).c_str(), &st) != 0) return;
    check_derived(file, display, read_all(fd));
}

void forget_derived(const std::filesystem::path& file) {
    if (!is_checked_file(file)) return;
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    if (!std::filesystem::exists(record_path(folder), ec)) return;
    DerivedRecord record = read_derived_record(folder);
    if (record.erase(file.filename().string()) == 0) return;
    // Not flushed: should the old record come back after a power cut, the file it lists reads
    // as damaged, which is what is said of a file a power cut may have cut short.
    const std::string text = derived_record_text(record);
    const std::filesystem::path scratch = scratch_beside(record_path(folder), "tmp");
    write_unflushed(scratch, text, folder.filename().string() + ":" + kDerivedRecordName);
    if (::rename(scratch.c_str(), record_path(folder).c_str()) != 0) ::unlink(scratch.c_str());
}

}  // namespace kaldex
