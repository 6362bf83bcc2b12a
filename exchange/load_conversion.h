#pragma once
// The flat loads of a model (model_loads.h) turned into the records of the load files, as the
// load screens would have written them for those loads.
#include <string>
#include <utility>
#include <vector>

#include "common/frame_checks.h"
#include "common/geometry.h"
#include "model_loads.h"
#include "project_model.h"

namespace kaldex {

// Where the entries' places are measured: the model's joints (a JSON model), or the drawing's
// coordinates and section layers (a drawing's side file).
struct LoadPlaces {
    std::vector<std::pair<double, double>> joints;  // place of joint j at j-1
    std::vector<std::string> member_layers;         // layer of member m at m-1; empty: no drawing
    double tolerance = 0.001;                       // places closer than this are one
};
LoadPlaces model_places(const Geometry& g);

struct LoadsAdded {
    std::vector<ModelFault> faults;
    std::vector<std::string> notes;  // for the summary ("Self-weight: ...")
};

// Adds the loads to the cases of `m`, whose geometry is derived (lengths, cosines, areas). A
// member loaded both by the flat list and by a record of its case is refused: the later
// vertical record would replace the earlier.
LoadsAdded add_model_loads(ProjectModel& m, const ModelLoads& loads, const LoadPlaces& places);

}  // namespace kaldex
