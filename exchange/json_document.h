#pragma once
// The text of a JSON model parsed within bounds: a fault found while it is read (a syntax error,
// a number beyond any the suite holds, a list or a nesting no model has) names the place of the
// value being read ("joints[3].x") in the suite's words, with nothing of the file shown raw.
#include <nlohmann/json.hpp>
#include <string>

namespace kaldex {

// The document; the results of an export document (its top-level "results") are skipped
// unread, since the model is all the importers take from it, and stand as null.
nlohmann::json parse_model_document(const std::string& text, const std::string& source);

}  // namespace kaldex
