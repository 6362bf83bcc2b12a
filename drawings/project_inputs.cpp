#include "drawings/project_inputs.h"

#include <cinttypes>
#include <cstdio>

#include "common/content_sum.h"
#include "common/file_limits.h"
#include "common/files.h"
#include "common/load_cases.h"
#include "common/project_files.h"
#include "envelope/member_block.h"

#ifndef KALDEX_VERSION
#define KALDEX_VERSION "unknown"
#endif

namespace kaldex::drawings {

namespace {

CaseLoadFiles read_case_loads(const Config& cfg, const Geometry& g) {
    CaseLoadFiles out;
    for (int c = 1; c <= kCases; ++c) {
        out[static_cast<std::size_t>(c)] =
            read_load_file(load_file(cfg, c), c == kTemperatureCase, g.nj(), g.nm());
    }
    return out;
}

// One sum over the files the model is entered in, each with its name, so that two reports
// of the same model carry the same checksum and any change of the input shows.
ReportHead report_head(const Config& cfg) {
    ReportHead h;
    h.version = KALDEX_VERSION;
    std::vector<ProjectFile> files = {geometry_file(cfg)};
    for (int c = 1; c <= kCases; ++c) {
        files.push_back(load_file(cfg, c));
        files.push_back(point_file(cfg, c));
    }
    files.push_back(envelope_file(cfg));
    std::string all;
    for (const ProjectFile& f : files) {
        if (!holds_data(f)) continue;
        h.inputs.push_back(f.display);
        all += f.display + '\0' + read_file(f) + '\0';
    }
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, content_sum(all));
    h.checksum = hex;
    return h;
}

DesignFiles design_files(const Config& cfg, const Geometry& g) {
    DesignFiles d;
    d.envelope_data = holds_data(envelope_file(cfg));
    if (!d.envelope_data) return d;
    d.data = read_envelope_data(cfg);
    d.combinations = read_envelope_records(cfg, kFirstCombinationRecord, kCombinations);
    d.case_flags = read_envelope_record(cfg, kEnvelopeCaseFlagsRecord);
    const ProjectFile equiv = equiv_file(cfg);
    d.station_loads = exists_as_file(equiv);
    if (!d.station_loads) return d;
    // As the envelope program reads it: short, it would read as members without loads.
    check_record_count(equiv, envelope::kEquivValues * 4, static_cast<std::uintmax_t>(g.nm()),
                       kMaxMembers, std::to_string(g.nm()) + " members");
    d.equiv.resize(static_cast<std::size_t>(g.nm()) * envelope::kEquivValues);
    RecordFile(equiv, envelope::kEquivValues * 4, RecordFile::Mode::read_only)
        .read_floats(1, d.equiv);
    return d;
}

}  // namespace

ProjectInputs read_project_inputs(const Config& cfg) {
    ProjectInputs in;
    in.results = read_project_results(cfg);
    in.loads = read_case_loads(cfg, in.results.geometry);
    in.head = report_head(cfg);
    in.design = design_files(cfg, in.results.geometry);
    return in;
}

}  // namespace kaldex::drawings
