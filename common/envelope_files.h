#pragma once
// ENVELOPE.INF (24-byte records of six MBF values: design data, 30 combinations, case flags)
// and EQUIV.DAT (200-byte records of 50 MBF values: station loads per member and case slot),
// both in the current directory.
#include <array>

#include "files.h"

namespace kaldex {

using EnvelopeRecord = std::array<float, 6>;
inline constexpr int kCombinations = 30;
inline constexpr int kEnvelopeCaseFlagsRecord = 32;

struct EnvelopeData {
    float fc = 210, fy = 4200, cover = 5, limit_angle = 0;
    char mode = 'D';  // 'E' envelopes only; any other letter also designs
};
// Record 1: f'c, fy, cover, limit angle, and the mode letter as its character code.
EnvelopeRecord envelope_data_record(const EnvelopeData& d);
EnvelopeData envelope_data_of(const EnvelopeRecord& r);

ProjectFile envelope_file(const Config& cfg);  // ENVELOPE.INF
ProjectFile equiv_file(const Config& cfg);     // EQUIV.DAT

// Record n (from 1) of ENVELOPE.INF; zeros past the end of the file or when it is missing.
EnvelopeRecord read_envelope_record(const Config& cfg, int n);
// Rewrites exactly one record (creating the file when missing).
void write_envelope_record(const Config& cfg, int n, const EnvelopeRecord& r);

}  // namespace kaldex
