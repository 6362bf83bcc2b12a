#pragma once
// The files the analysis derives from those a user typed (BANDFACT.DAT, VECINDEX.DAT, each
// case's EMPO.DAT and SOLU.DAT, EQUIV.DAT, the chain's record of its last run ANALYSIS.RUN, the
// results of the analyses beside the chain and the staged forms of the chain's results). A file
// set of derived files of the data drive saves them without flushing anything and records the
// length and sum of each one but the staged forms (which the run's record ANALYSIS.STG checks)
// in B:DERIVED.SUM, saved in the same set; reading such a file
// checks it against that record, so a file that a power cut left cut short or full of zeros is
// reported as damaged instead of read as valid values. A record that is itself cut or zeroed makes
// every file it would cover read as damaged. Without any record (a project of an older version,
// which flushed each file), the files are read as they are; the first record takes them in.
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

// The record of one folder, by file name. A file being rewritten outside a set is listed as
// pending (it reads as damaged until its new contents are recorded).
using DerivedRecord = std::map<std::string, SavedContents>;
inline constexpr SavedContents kPending{UINTMAX_MAX, 0};
struct FolderRecord {
    bool present = false;   // B:DERIVED.SUM exists
    bool readable = false;  // and holds a whole record (its last line checks the rest)
    DerivedRecord files;
};
FolderRecord read_derived_record(const std::filesystem::path& folder);
std::string derived_record_text(const DerivedRecord& record);

// Throws DataError "<display>: damaged file (not as the analysis saved it)" when the record of
// the file's folder lists it with other contents, or when the record is there but unreadable.
void check_derived(const std::filesystem::path& file, const std::string& display,
                   std::string_view contents);
void check_derived(const std::filesystem::path& file, const std::string& display, int fd);
// The record as a set or a writer outside a set starts from: without a record, the files of the
// folder as they are (written and flushed by an older version); after an unreadable one, every
// file of the folder pending.
DerivedRecord current_record(const std::filesystem::path& folder);
// The same from the folder's record as already read (`read`, of read_derived_record).
DerivedRecord current_record(const std::filesystem::path& folder, FolderRecord read);

// Before a derived file is changed outside a file set: it is listed as pending, so that neither
// its old entry nor no entry at all can vouch for what is written now.
void forget_derived(const std::filesystem::path& file);
// After a derived file was changed outside a file set: its new contents are recorded.
void remember_derived(const std::filesystem::path& file, std::string_view contents);
void remember_derived(const std::filesystem::path& file, const SavedContents& saved);

}  // namespace kaldex
