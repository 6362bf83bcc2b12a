#pragma once
// ENVELOPE.INF (24-byte records of six MBF values: design data, 30 combinations, case flags)
// and EQUIV.DAT (200-byte records of 50 MBF values: station loads per member and case slot),
// both in the current directory.
#include <array>
#include <string>
#include <vector>

#include "files.h"
#include "load_cases.h"
#include "project_files.h"

namespace kaldex {

using EnvelopeRecord = std::array<float, 6>;
inline constexpr int kCombinations = 30;
inline constexpr int kFirstCombinationRecord = 2;
inline constexpr int kEnvelopeCaseFlagsRecord = 32;

// One load combination of ENVELOPE.INF, named C<number> after its record (number + 1): a load
// factor per case in case order (index 0 = DEAD). The one type of a combination for the
// envelope report, the stored results and every output.
struct Combination {
    int number = 0;                       // 1..30
    std::array<float, kCases> factors{};  // DEAD .. EART
    std::string name() const { return "C" + std::to_string(number); }
};

// The combinations among records 2 to 31 as read: those with a non-zero factor, in file order.
std::vector<Combination> combinations_of(const std::vector<EnvelopeRecord>& records);
std::vector<Combination> stored_combinations(const Config& cfg);

struct EnvelopeData {
    float fc = 210, fy = 4200, cover = 5, limit_angle = 0;
    char mode = 'D';  // 'E' envelopes only; any other letter also designs
};

// Record n (from 1) of ENVELOPE.INF; zeros past the end of the file or when it is missing.
EnvelopeRecord read_envelope_record(const Config& cfg, int n);
// Records first .. first+count-1, read at once; zeros where the file ends or is missing.
std::vector<EnvelopeRecord> read_envelope_records(const Config& cfg, int first, int count);
// Rewrites exactly one record (creating the file when missing).
void write_envelope_record(const Config& cfg, int n, const EnvelopeRecord& r);

// Records first, first+1, ... that belong together (one confirmed page of combinations): the
// whole file is replaced in one step with them changed and everything else as it was.
void write_envelope_records(const Config& cfg, int first,
                            const std::vector<EnvelopeRecord>& records);

// Record 1: f'c, fy, cover and limit angle as MBF values in bytes 1-16, and the mode letter as
// the first character of a 4-byte text field in bytes 17-20 (blank filled); bytes 21-24 unused.
// A missing file reads as all zeros and mode letter blank.
EnvelopeData read_envelope_data(const Config& cfg);
void write_envelope_data(const Config& cfg, const EnvelopeData& d);

}  // namespace kaldex
