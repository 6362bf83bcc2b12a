/*
 * Rebuilds a ProjectModel from a project's stored files, with the geometry first because its joint
 * and member counts are needed to read the loads and settings.
 */
#include "project_reader.h"

#include "common/load_cases.h"
#include "common/project_files.h"

namespace kaldex {

ProjectModel read_project_model(const Config& cfg) {
    ProjectModel m;
    m.units = cfg.units();
    m.geometry = read_geometry(geometry_file(cfg));
    for (int c = 1; c <= kCases; ++c)
        m.cases[static_cast<std::size_t>(c)] = read_load_file(
            load_file(cfg, c), c == kTemperatureCase, m.geometry.nj(), m.geometry.nm());
    m.project = stored_project(cfg, m.geometry.nm());
    return m;
}

}  // namespace kaldex
