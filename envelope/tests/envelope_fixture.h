#pragma once
// Project folders for the envelope programs' tests: a hand-worked frame, and readers and writers of
// EQUIV.DAT, ENVELOPE.INF and the members' results.
#include <array>
#include <string>
#include <vector>

#include "common/envelope_files.h"
#include "common/geometry.h"
#include "common/results.h"
#include "envelope/combinations.h"
#include "testkit/test_data.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::test {

using EquivRecord = std::array<float, 50>;

// Derives the member values and writes GEOMETRY.DAT.
void write_frame(const ProjectFolder& p, Geometry g);

std::vector<EquivRecord> read_equiv(const ProjectFolder& p, int records);
void write_equiv(const ProjectFolder& p, const std::vector<EquivRecord>& records);

// ENVELOPE.INF: record 1, combinations from record 2 on, and the case flags of record 32.
void write_control(const ProjectFolder& p, const EnvelopeData& data,
                   const std::vector<EnvelopeRecord>& combinations,
                   const std::array<float, kCases>& flags);

// SOLU.DAT of a case with the given member end actions (joints and reactions zero).
void write_member_results(const ProjectFolder& p, int case_index, int nj,
                          const std::vector<SixValues>& members);

}  // namespace kaldex::test
