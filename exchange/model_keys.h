#pragma once
// The keys a JSON model may hold, level by level (docs/model.schema.json): any other is a typo
// the reader would otherwise pass over ("release_K"), so each is a fault with its path and the
// known key it was most likely meant to be.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kaldex {

// Faults "members[3].release_K: unknown key (did you mean release_k?)" in document order, and a
// section that gives both b and h and an area or inertia. Values of the wrong type are the
// reader's to name, not looked into here.
std::vector<std::string> model_key_faults(const nlohmann::json& model);

}  // namespace kaldex
