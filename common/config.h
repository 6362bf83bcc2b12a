#pragma once
// KALDEX.INF: the installation settings and run options, in its 5-byte record view and its
// 40-byte terminal-table view, and the common start-up every program performs.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "units.h"

namespace kaldex {

using ConfigRecord = std::array<std::uint8_t, 5>;
using TerminalEntry = std::array<std::uint8_t, 40>;

inline constexpr std::uint8_t kSequenceTerminator = 128;
inline constexpr int kTerminalEntries = 18;

// Record numbers of the record view.
namespace record {
inline constexpr int kDrive = 1;
inline constexpr int kErase = 2;
inline constexpr int kLineUp = 3;
inline constexpr int kBell = 4;
inline constexpr int kBackSpace = 5;
inline constexpr int kUnits = 6;
inline constexpr int kGeometryReport = 7;  // byte 2 cover page, byte 4 sketch
inline constexpr int kResultsReport = 8;   // byte 2 load data, byte 4 fixed-end actions
inline constexpr int kDisplacements = 9;   // byte 2 joint displacements
inline constexpr int kGeometryErrors = 81;
inline constexpr int kAnalysisCase1 = 82;  // 82..87, one per load case
inline constexpr int kReportCase1 = 88;    // 88..93, one per load case
}  // namespace record

// The whole configuration file, read once at start-up.
struct ConfigRepair;

class ConfigFile {
  public:
    // Reads root/KALDEX.INF. Throws DataError when it is missing or shorter than record 6.
    static ConfigFile load(const std::filesystem::path& root);
    // For the installation, which must start on a damaged file to repair it: reads
    // root/KALDEX.INF and checks records 1 to 6 one by one; the damaged ones, and whatever a
    // short file lacks, take the delivered values in memory. Nothing is written. Throws
    // DataError only when the file is missing.
    static ConfigRepair load_repairing(const std::filesystem::path& root);
    // Replaces the whole file with this copy in one step (a repaired file, once confirmed).
    void save_whole();
    const std::filesystem::path& path() const { return path_; }

    // Record view (n from 1). Records past the end of the file read as zeros.
    ConfigRecord record(int n) const;
    // Rewrites exactly one record in the file (and in this copy).
    void write_record(int n, const ConfigRecord& rec);
    // Several records that belong together (one confirmed form, one chosen terminal): the whole
    // file is replaced in one step with those records changed and everything else as it was.
    void write_records(const std::vector<std::pair<int, ConfigRecord>>& records);
    // For this run only (the cases of KALDEX_CASES): record n reads as given, while the file
    // keeps its own value, also when other records are saved. Saving record n ends it.
    void set_for_this_run(int n, const ConfigRecord& rec);
    // Terminal table (k from 1 to 18).
    TerminalEntry terminal(int k) const;
    void write_terminal(int k, const TerminalEntry& entry);

    // Small-integer field: low byte of the 16-bit value in bytes 2-3 (second: bytes 4-5).
    int small_int(int n) const { return record(n)[1]; }
    int second_small_int(int n) const { return record(n)[3]; }
    // An option holds 1 for yes; a case flag is set by any non-zero byte 2.
    bool option(int n, int byte) const { return record(n)[byte - 1] == 1; }
    bool case_flag(int n) const { return record(n)[1] != 0; }

  private:
    void end_run_only(int n);
    std::filesystem::path path_;
    std::string bytes_;  // as in the file
    std::vector<std::pair<int, ConfigRecord>> run_only_;
};

// A record of 1 to 6 that the start-up cannot use, and why.
struct DamagedRecord {
    int record;
    std::string fault;  // "data drive letter is not one of A to F"
};
struct ConfigRepair {
    ConfigFile file;                     // records 1 to 6 sound
    std::vector<DamagedRecord> damaged;  // in record order; empty for a sound file
};

// How to repair a damaged KALDEX.INF, added to its one-line message.
inline constexpr const char* kConfigRepairHint =
    "repair it with kaldex run KALDEXIS or kaldex init --force";

// A record holding a 16-bit little-endian value in bytes 2-3 (and, if given, 4-5).
ConfigRecord small_int_record(int value, int second = 0);
// A 5-byte screen-sequence field: the characters, the terminator and blank filler.
// Throws std::invalid_argument for more than four characters.
ConfigRecord sequence_record(const std::string& seq);
// The characters before the first terminator of a sequence field (Throws DataError if none).
std::string sequence_of(const std::uint8_t* field, const std::string& where);

// What the common start-up derives: drive, screen sequences, unit system and its labels.
struct Config {
    std::filesystem::path root = ".";  // folder of KALDEX.INF, PRINTER.TXT and the drive folders
    char drive = 'B';
    std::string erase, line_up, bell, back_space;
    int unit_system = 1;  // record 6 as stored: 1 metric, anything else English

    UnitSystem units() const { return unit_system_of_record(unit_system); }
    bool metric() const { return units() == UnitSystem::metric; }
    const char* length_unit() const { return metric() ? "mt" : "ft"; }
    const char* section_unit() const { return metric() ? "cm" : "in"; }
    const char* force_unit() const { return metric() ? "Kg" : "lb"; }
    float units_factor() const { return metric() ? 10000.0f : 144.0f; }
    float inertia_divisor() const { return metric() ? 120000.0f : 1728.0f; }
};

// Common start-up: reads records 1 to 6 of root/KALDEX.INF. Throws DataError when the file is
// missing, short, the drive letter is outside A to F, or a sequence lacks its terminator (the
// message of a damaged file ends with kConfigRepairHint).
Config startup(const std::filesystem::path& root, const ConfigFile& file);
Config startup(const std::filesystem::path& root);

}  // namespace kaldex

namespace kaldex {
// The KALDEX.INF delivered with the suite: the given drive and unit system, ANSI screen
// sequences in records 2 to 5, and a terminal table with ANSI first and a few classic terminals.
std::string delivered_config(char drive = 'B', int unit_system = 1);
}  // namespace kaldex
