#pragma once
// The files the analysis derives from those a user typed (BANDFACT.DAT, VECINDEX.DAT, each
// case's EMPO.DAT and SOLU.DAT, EQUIV.DAT and the staged forms of the chain's results). A file
// set saves them with one flush for the whole set and records the length and sum of each one
// of the data drive but the staged forms (which the chain's own record of the run ties to its
// inputs) in B:DERIVED.SUM, saved in the same set; reading such a file checks it
// against that record, so a file that a power cut left cut short or full of zeros is reported
// as damaged instead of read as valid values. A file the record does not list (written by other
// means, or by an older version of the suite) is read as it is.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace kaldex {

inline constexpr const char* kDerivedRecordName = "DERIVED.SUM";

bool is_derived_file(const std::filesystem::path& file);
// A derived file that B:DERIVED.SUM records.
bool is_checked_file(const std::filesystem::path& file);

struct SavedContents {
    std::uintmax_t size = 0;
    std::uint64_t sum = 0;
};
SavedContents saved_contents(std::string_view bytes);

// The record of one folder, by file name. A damaged record reads as empty.
using DerivedRecord = std::map<std::string, SavedContents>;
DerivedRecord read_derived_record(const std::filesystem::path& folder);
std::string derived_record_text(const DerivedRecord& record);

// Throws DataError "<display>: damaged file (not as the analysis saved it)" when the record of
// the file's folder lists it with other contents.
void check_derived(const std::filesystem::path& file, const std::string& display,
                   std::string_view contents);
void check_derived(const std::filesystem::path& file, const std::string& display, int fd);
// Before a derived file is changed outside a file set: its entry goes from the record, so the
// new contents are not taken for damage.
void forget_derived(const std::filesystem::path& file);

}  // namespace kaldex
