/*
 * Puts a test project's geometry, equivalent loads, envelope control data and case results on
 * disk, and reads the equivalent loads back. Paths come from the folder's config.
 */
#include "envelope_fixture.h"

#include "common/files.h"

namespace kaldex::test {

void write_frame(const ProjectFolder& p, Geometry g) {
    const Config cfg = p.config();
    // g is a copy, so the derived values do not reach the caller's geometry.
    derive(g, cfg);
    write_geometry(project_file(cfg, "GEOMETRY.DAT"), g);
}

std::vector<EquivRecord> read_equiv(const ProjectFolder& p, int records) {
    // A record is 50 floats of 4 bytes, 200 in all; records count from 1, the vector from 0.
    RecordFile f(equiv_file(p.config()), 200, RecordFile::Mode::read_only);
    std::vector<EquivRecord> out(static_cast<std::size_t>(records));
    for (int m = 1; m <= records; ++m) f.read_floats(m, out[m - 1]);
    return out;
}

void write_equiv(const ProjectFolder& p, const std::vector<EquivRecord>& records) {
    RecordFile f(equiv_file(p.config()), 200);
    for (std::size_t m = 0; m < records.size(); ++m) {
        f.write_floats(static_cast<long>(m) + 1, records[m]);
    }
}

void write_control(const ProjectFolder& p, const EnvelopeData& data,
                   const std::vector<EnvelopeRecord>& combinations,
                   const std::array<float, kCases>& flags) {
    const Config cfg = p.config();
    write_envelope_data(cfg, data);
    // Each combination slot is written, zeros where the list has run out, so a second call on the
    // same folder leaves no earlier combination behind.
    for (int i = 0; i < kCombinations; ++i) {
        EnvelopeRecord r{};
        if (i < static_cast<int>(combinations.size())) r = combinations[i];
        write_envelope_record(cfg, i + 2, r);
    }
    write_envelope_record(cfg, kEnvelopeCaseFlagsRecord, flags);
}

void write_member_results(const ProjectFolder& p, int case_index, int nj,
                          const std::vector<SixValues>& members) {
    ResultsFile r;
    r.joints.assign(static_cast<std::size_t>(nj), SixValues{});
    r.members = members;
    r.reactions.assign(static_cast<std::size_t>(nj), SixValues{});
    write_results_file(case_file(p.config(), case_index, "SOLU.DAT"), r);
}

}  // namespace kaldex::test
