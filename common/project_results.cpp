/*
 * Gathers a project's geometry, units, cases, combinations and limit angle into plain values. The
 * geometry comes first, since its joint and member counts size the later reads and its thermal
 * coefficient decides whether the temperature case takes part. Each case number then lands in
 * exactly one of two lists, usable cases or absences with a reason, and the combination test
 * relies on the first.
 */
#include "project_results.h"

#include "envelope_files.h"
#include "errors.h"
#include "project_files.h"

namespace kaldex {

const CaseResults* ProjectResults::find_case(int case_index) const {
    for (const CaseResults& c : cases) {
        // The pointer refers into `cases`, so it lasts only while that vector is neither changed
        // nor destroyed.
        if (c.case_index == case_index) return &c;
    }
    return nullptr;
}

namespace {

// The results of one case, or why there are none.
std::optional<CaseResults> read_case(const Config& cfg, const Geometry& g, int c,
                                     std::string& reason) {
    const bool temperature = c == kTemperatureCase;
    const ProjectFile solu = solu_file(cfg, c);
    if (temperature_case_left_out(c, g.alpha)) {
        reason = kNoThermalCoefficient;
        return std::nullopt;
    }
    std::optional<ResultsFile> results = read_results_file(solu, g.nj(), g.nm());
    if (!results) {
        reason = "not analysed";
        return std::nullopt;
    }
    std::optional<LoadFile> loads = read_load_file(load_file(cfg, c), temperature, g.nj(), g.nm());
    if (!loads) {
        // Results without loads belong to loads since removed: they cannot be trusted.
        reason = "results without a load file";
        return std::nullopt;
    }
    CaseResults out;
    out.case_index = c;
    out.joint_loads = loads->joints;
    out.member_loads = member_loads(g, loads->records, temperature);
    // The records are moved only after member_loads has read them; with these two lines swapped it
    // would work on an emptied list.
    out.load_records = std::move(loads->records);
    out.results = std::move(*results);
    return out;
}

}  // namespace

ProjectResults read_project_results(const Config& cfg) {
    ProjectResults p;
    p.geometry = read_geometry(geometry_file(cfg));
    p.units = cfg.units();
    p.e = p.geometry.e * cfg.units_factor();
    for (int c = 1; c <= kCases; ++c) {
        std::string reason;
        if (auto r = read_case(cfg, p.geometry, c, reason)) {
            p.cases.push_back(std::move(*r));
        } else {
            p.absent.push_back({c, reason});
        }
    }
    p.combinations = stored_combinations(cfg);
    p.limit_angle = read_envelope_data(cfg).limit_angle;
    return p;
}

bool combination_usable(const Combination& c, const ProjectResults& p) {
    for (int k = 0; k < kCases; ++k) {
        // Factors count from 0 and cases from 1: factors[2] belongs to case 3. A zero factor never
        // rules a combination out.
        if (c.factors[static_cast<std::size_t>(k)] != 0 && !p.find_case(k + 1)) return false;
    }
    return true;
}

}  // namespace kaldex
