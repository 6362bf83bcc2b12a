#pragma once
// A project's stored files read back into the model the importers build: the geometry and the
// load files of every case that has one.
#include "common/config.h"
#include "project_model.h"

namespace kaldex {

// A damaged file is a DataError naming it.
ProjectModel read_project_model(const Config& cfg);

}  // namespace kaldex
