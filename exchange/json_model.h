#pragma once
// The model part of the JSON document (docs/model.schema.json): project, units, material,
// joints, restraints, sections, members with their releases, and the loads of each case with
// the records the load screens enter. The model is the whole document, or its "input" member
// in a document that also holds results. A key the model does not know is refused inside the
// model (a typo is never passed over); an export's other parts are not looked into.
#include <string>

#include "project_model.h"

namespace kaldex {

// A malformed document, an unknown key, a wrong type, a missing field are a DataError
// "source: path: fault"
// (members[3].jk: a whole number was expected). Counts and references are not checked here:
// the checks of common/frame_checks.h and common/load_checks.h do that over the model.
ProjectModel model_from_json(const std::string& text, const std::string& source);

// A drawing's side file: the same document without the frame (project, units, modulus,
// thermal coefficient, loads); a frame in it is not read.
ProjectModel side_model_from_json(const std::string& text, const std::string& source);

// The document of a model (the entered data only), for scripts and the round trip.
std::string model_to_json(const ProjectModel& m);

}  // namespace kaldex
