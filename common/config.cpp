/*
 * Holds KALDEX.INF as one string of bytes seen two ways: five-byte records counted from the start,
 * and 40-byte terminal entries from byte 480. A plain load checks only the file's length, and
 * startup then decodes the first six records into a Config, refusing a bad drive letter or an
 * unterminated sequence. The repairing load puts delivered records in place of unusable ones, in
 * memory until save_whole is called. Stored changes reach the file first and the bytes in memory
 * after it, while run-only records stay in a separate list that record() consults before the
 * bytes.
 */
#include "config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "errors.h"
#include "file_limits.h"
#include "files.h"
#include "project_files.h"
#include "project_lock.h"

namespace kaldex {

namespace {

constexpr std::size_t kRecordLength = 5;
constexpr std::size_t kEntryLength = 40;
constexpr std::size_t kTableStart = 480;  // 40-byte record 13
// Fields of a terminal-table entry: the four sequences, then the terminal's name.
constexpr std::size_t kEntryErase = 0, kEntryLineUp = 5, kEntryBackSpace = 10, kEntryBell = 15;
// Four five-byte sequences and the name fill the 40 bytes of an entry. An entry keeps back-space
// before bell, the reverse of the records, where bell is 4 and back-space 5.
constexpr std::size_t kEntryName = 20, kNameLength = 20;

// Byte offset of record n (from 1) of the record view.
std::size_t record_offset(int n) {
    // Record 1 starts at byte 0 and record 6 at byte 25; record 96 ends at byte 480, where the
    // terminal table begins, so a higher number would fall inside the table.
    return (static_cast<std::size_t>(n) - 1) * kRecordLength;
}
constexpr std::string_view kConfigName = root_files::kConfig;

// Writes `len` bytes at `offset` of the file in place, touching nothing else.
void write_in_place(const std::filesystem::path& path, std::size_t offset, const std::uint8_t* data,
                    std::size_t len) {
    // Opened without O_TRUNC, so the bytes outside the written range survive.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0)
        throw WriteError(std::string(kConfigName) + ": cannot write: " + std::strerror(errno));
    // A write that starts past the end of the file leaves zeros in the gap, which matches the zero
    // padding the callers give bytes_.
    ssize_t n = ::pwrite(fd, data, len, static_cast<off_t>(offset));
    int err = errno;
    // Success needs the full length written and the data flushed to the disk; a short write counts
    // as a failure.
    bool ok = n == static_cast<ssize_t>(len) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) throw WriteError(std::string(kConfigName) + ": cannot write: " + std::strerror(err));
}

// Ties the size limit, which is defined elsewhere, to the layout here: a change to the table's
// start, entry count or entry length must change both.
static_assert(kConfigFileLimit == kTableStart + kTerminalEntries * kEntryLength,
              "KALDEX.INF ends with its terminal table");

// The whole file, refused before it is read when it is longer than the record view and the
// terminal table make it; a file that cannot be read says why in the suite's words.
std::string config_bytes(const std::filesystem::path& path) {
    const ProjectFile file{path, std::string(kConfigName)};
    if (!exists_as_file(file)) {
        throw DataError(std::string(kConfigName) + ": file not found in the current folder");
    }
    const std::uintmax_t size = stored_size(file);
    // Checked here, ahead of the read, so that the message can give both sizes and the repair
    // hint.
    if (size > kConfigFileLimit) {
        throw DataError(std::string(kConfigName) + ": file too large (" + std::to_string(size) +
                        " bytes; at most " + std::to_string(kConfigFileLimit) +
                        " at the suite's limits); " + kConfigRepairHint);
    }
    return read_file_within(file, kConfigFileLimit);
}

}  // namespace

ConfigFile ConfigFile::load(const std::filesystem::path& root) {
    ConfigFile f;
    f.path_ = config_file(root).path;
    f.bytes_ = config_bytes(f.path_);
    // Six records take 30 bytes. Their contents are not looked at here; startup checks them when
    // it decodes them.
    if (f.bytes_.size() < 6 * kRecordLength) {
        throw DataError(std::string(kConfigName) +
                        ": file too short (records 1 to 6 are needed); " + kConfigRepairHint);
    }
    return f;
}

namespace {

bool has_terminator(const ConfigRecord& r) {
    for (std::uint8_t b : r) {
        if (b == kSequenceTerminator) return true;
    }
    return false;
}

const char* const kSequenceNames[] = {"",
                                      "",
                                      "erase-screen sequence (record 2)",
                                      "line-up sequence (record 3)",
                                      "bell sequence (record 4)",
                                      "back-space sequence (record 5)"};

// Why record n (1 to 6) cannot be used, "" when it can.
std::string record_fault(const ConfigFile& f, std::size_t file_size, int n) {
    // The length passed in is that of the file as read, since the bytes in f may already be padded
    // with delivered ones. With 22 bytes, record 4 ends at 20 and is present, but record 5 would
    // end at 25 and counts as missing.
    if (file_size < record_offset(n) + kRecordLength) return "missing (the file is too short)";
    const ConfigRecord r = f.record(n);
    // The letter is the second byte of the record; delivered_config writes a zero ahead of it.
    if (n == record::kDrive && (r[1] < 'A' || r[1] > 'F'))
        return "data drive letter is not one of A to F";
    if (n >= record::kErase && n <= record::kBackSpace && !has_terminator(r))
        return std::string(kSequenceNames[n]) + " has no terminator";
    return "";
}

}  // namespace

ConfigRepair ConfigFile::load_repairing(const std::filesystem::path& root) {
    ConfigRepair r;
    r.file.path_ = config_file(root).path;
    r.file.bytes_ = config_bytes(r.file.path_);
    // Kept from before the padding, because afterwards every record would seem present and none
    // could be reported as missing.
    const std::size_t size = r.file.bytes_.size();
    const std::string delivered = delivered_config();
    // What a short file lacks (the later records, the terminal table) comes as delivered.
    if (size < delivered.size()) r.file.bytes_ += delivered.substr(size);
    for (int n = record::kDrive; n <= record::kUnits; ++n) {
        std::string fault = record_fault(r.file, size, n);
        if (fault.empty()) continue;
        // The whole record is replaced, so one cut in the middle never keeps a mix of its own and
        // delivered bytes. Both ranges have the same length, so later records do not move.
        r.file.bytes_.replace(record_offset(n), kRecordLength, delivered, record_offset(n),
                              kRecordLength);
        r.damaged.push_back({n, std::move(fault)});
    }
    return r;
}

void ConfigFile::save_whole() {
    // Writes the stored bytes only; records set for this run are kept apart and do not reach the
    // file.
    replace_file(ProjectFile{path_, std::string(kConfigName)}, bytes_);
}

void ConfigFile::set_for_this_run(int n, const ConfigRecord& rec) {
    // Dropping an earlier override first keeps at most one per record number, so record() cannot
    // find an outdated one.
    end_run_only(n);
    run_only_.emplace_back(n, rec);
}

void ConfigFile::end_run_only(int n) {
    std::erase_if(run_only_, [n](const auto& r) { return r.first == n; });
}

ConfigRecord ConfigFile::record(int n) const {
    for (const auto& [m, rec] : run_only_) {
        if (m == n) return rec;
    }
    // Bytes past the end of the file read as zero, as does a whole record whose number is below 1.
    ConfigRecord r{0, 0, 0, 0, 0};
    if (n < 1) return r;
    std::size_t off = record_offset(n);
    for (std::size_t i = 0; i < kRecordLength && off + i < bytes_.size(); ++i) {
        r[i] = static_cast<std::uint8_t>(bytes_[off + i]);
    }
    return r;
}

void ConfigFile::write_record(int n, const ConfigRecord& rec) {
    if (n < 1) throw std::invalid_argument("record number");
    std::size_t off = record_offset(n);
    // MENU between programs holds no lock: it takes the exclusive one for this write.
    const ProjectLock lock = lock_for_writing(path_);
    // The file goes first: if the write throws, bytes_ and any run-only value stay as they were.
    write_in_place(path_, off, rec.data(), rec.size());
    if (bytes_.size() < off + kRecordLength) bytes_.resize(off + kRecordLength, '\0');
    std::memcpy(bytes_.data() + off, rec.data(), rec.size());
    // The run-only value would otherwise go on hiding the one just stored.
    end_run_only(n);
}

void ConfigFile::write_records(const std::vector<std::pair<int, ConfigRecord>>& records) {
    // Works on a copy, so a bad record number or a failed replacement leaves the object unchanged.
    // The file is replaced once with all the records in it, rather than written record by record.
    std::string bytes = bytes_;
    for (const auto& [n, rec] : records) {
        if (n < 1) throw std::invalid_argument("record number");
        std::size_t off = record_offset(n);
        if (bytes.size() < off + kRecordLength) bytes.resize(off + kRecordLength, '\0');
        std::memcpy(bytes.data() + off, rec.data(), rec.size());
    }
    replace_file(ProjectFile{path_, std::string(kConfigName)}, bytes);
    bytes_ = std::move(bytes);
    for (const auto& r : records) end_run_only(r.first);
}

TerminalEntry ConfigFile::terminal(int k) const {
    TerminalEntry e{};
    // Reading a number outside the table gives an entry of zeros, whereas write_terminal throws
    // for it.
    if (k < 1 || k > kTerminalEntries) return e;
    // Entries count from 1: entry 2 starts at 480 + 40 = byte 520.
    std::size_t off = kTableStart + (static_cast<std::size_t>(k) - 1) * kEntryLength;
    for (std::size_t i = 0; i < kEntryLength && off + i < bytes_.size(); ++i) {
        e[i] = static_cast<std::uint8_t>(bytes_[off + i]);
    }
    return e;
}

void ConfigFile::write_terminal(int k, const TerminalEntry& entry) {
    if (k < 1 || k > kTerminalEntries) throw std::invalid_argument("terminal entry number");
    std::size_t off = kTableStart + (static_cast<std::size_t>(k) - 1) * kEntryLength;
    write_in_place(path_, off, entry.data(), entry.size());
    if (bytes_.size() < off + kEntryLength) bytes_.resize(off + kEntryLength, '\0');
    std::memcpy(bytes_.data() + off, entry.data(), entry.size());
}

ConfigRecord small_int_record(int value, int second) {
    auto lo = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
    auto hi = [](int v) { return static_cast<std::uint8_t>((v >> 8) & 0xFF); };
    // Low byte first after a leading zero byte: 300 is stored as 44, 1 in bytes 1 and 2, and the
    // second value takes bytes 3 and 4 in the same way.
    return ConfigRecord{0, lo(value), hi(value), lo(second), hi(second)};
}

ConfigRecord sequence_record(const std::string& seq) {
    // The fifth byte is needed for the terminator. A three-character sequence puts it at index 3
    // and leaves a space at index 4.
    if (seq.size() > 4) throw std::invalid_argument("a screen sequence holds at most 4 characters");
    ConfigRecord r{' ', ' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < seq.size(); ++i) r[i] = static_cast<std::uint8_t>(seq[i]);
    r[seq.size()] = kSequenceTerminator;
    return r;
}

std::string sequence_of(const std::uint8_t* field, const std::string& where) {
    std::string s;
    // The field must have five readable bytes, since only a terminator ends the scan sooner.
    for (int i = 0; i < 5; ++i) {
        if (field[i] == kSequenceTerminator) return s;
        s += static_cast<char>(field[i]);
    }
    throw DataError(std::string(kConfigName) + ": " + where + " has no terminator");
}

Config startup(const std::filesystem::path& root, const ConfigFile& file) {
    Config c;
    c.root = root;
    char d = static_cast<char>(file.record(record::kDrive)[1]);
    if (d < 'A' || d > 'F') {
        throw DataError(std::string(kConfigName) + ": data drive letter is not one of A to F; " +
                        kConfigRepairHint);
    }
    c.drive = d;
    auto seq = [&](int n, const char* what) {
        ConfigRecord r = file.record(n);
        // Tested before sequence_of, whose own error for the same fault lacks the repair hint.
        if (!has_terminator(r)) {
            throw DataError(std::string(kConfigName) + ": " + what + " has no terminator; " +
                            kConfigRepairHint);
        }
        return sequence_of(r.data(), what);
    };
    c.erase = seq(record::kErase, kSequenceNames[record::kErase]);
    c.line_up = seq(record::kLineUp, kSequenceNames[record::kLineUp]);
    c.bell = seq(record::kBell, kSequenceNames[record::kBell]);
    c.back_space = seq(record::kBackSpace, kSequenceNames[record::kBackSpace]);
    c.unit_system = file.small_int(record::kUnits);
    return c;
}

Config startup(const std::filesystem::path& root) {
    return startup(root, ConfigFile::load(root));
}

namespace {

// The members follow the order of a table entry, with back_space ahead of bell, and the
// initialisers below rely on it.
struct Terminal {
    const char* name;
    std::string erase, line_up, back_space, bell;
};

void put(std::string& bytes, std::size_t off, const ConfigRecord& r) {
    // Overwrites without extending, so the string must already reach off + 5.
    for (std::size_t i = 0; i < r.size(); ++i) bytes[off + i] = static_cast<char>(r[i]);
}

}  // namespace

std::string delivered_config(char drive, int unit_system) {
    // Sized in full and zeroed first, so records and table entries not set below read as zeros. In
    // the table, "\x1b" stands apart from a following c, A or D because a hex escape would take
    // that letter as another digit.
    std::string bytes(kTableStart + kTerminalEntries * kEntryLength, '\0');
    // ESC c resets and clears the screen with the cursor home on xterm, tmux and the Linux
    // console, and fits the four characters a stored sequence may have.
    const Terminal terminals[] = {
        {"ANSI (xterm, tmux)",
         "\x1b"
         "c",
         "\x1b[A", "\x08", "\x07"},
        {"LINUX CONSOLE",
         "\x1b"
         "c",
         "\x1b[A", "\x08", "\x07"},
        {"VT52", "\x1bH\x1bJ",
         "\x1b"
         "A",
         "\x1b"
         "D",
         "\x07"},
        {"ADM-3A", "\x1a", "\x0b", "\x08", "\x07"},
        {"HAZELTINE 1500", "\x7e\x1c", "\x7e\x0c", "\x08", "\x07"},
        {"TELEVIDEO 920", "\x1b*", "\x0b", "\x08", "\x07"},
    };
    ConfigRecord d{0, static_cast<std::uint8_t>(drive), ' ', 0, 0};
    put(bytes, record_offset(record::kDrive), d);
    // The first terminal also supplies the active sequences in records 2 to 5, so reordering the
    // list changes the delivered screen settings.
    const Terminal& ansi = terminals[0];
    put(bytes, record_offset(record::kErase), sequence_record(ansi.erase));
    put(bytes, record_offset(record::kLineUp), sequence_record(ansi.line_up));
    put(bytes, record_offset(record::kBell), sequence_record(ansi.bell));
    put(bytes, record_offset(record::kBackSpace), sequence_record(ansi.back_space));
    put(bytes, record_offset(record::kUnits), small_int_record(unit_system));
    // Cover page and sketch; load data and fixed-end actions; displacements.
    put(bytes, record_offset(record::kGeometryReport), small_int_record(1, 1));
    put(bytes, record_offset(record::kResultsReport), small_int_record(1, 1));
    put(bytes, record_offset(record::kDisplacements), small_int_record(1));
    put(bytes, record_offset(record::kGeometryErrors), small_int_record(0));  // none known
    for (int c = 0; c < kCases; ++c) {  // analyse and report every case
        put(bytes, record_offset(record::kAnalysisCase1 + c), small_int_record(1));
        put(bytes, record_offset(record::kReportCase1 + c), small_int_record(1));
    }
    std::size_t off = kTableStart;
    for (const Terminal& t : terminals) {
        put(bytes, off + kEntryErase, sequence_record(t.erase));
        put(bytes, off + kEntryLineUp, sequence_record(t.line_up));
        put(bytes, off + kEntryBackSpace, sequence_record(t.back_space));
        put(bytes, off + kEntryBell, sequence_record(t.bell));
        std::string name(t.name);
        // Pads the name with spaces to exactly 20 bytes, so the replacement below keeps the length
        // of the string and the position of later entries.
        name.resize(kNameLength, ' ');
        bytes.replace(off + kEntryName, kNameLength, name);
        off += kEntryLength;
    }
    return bytes;
}

}  // namespace kaldex
