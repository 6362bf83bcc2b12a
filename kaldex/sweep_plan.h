#pragma once
// A parametric study as a plan: the values each swept place of a model file takes, and the
// model of every run (one run per combination of values, the last place varying fastest).
// Plain data; the sweep command makes the folders.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kaldex::cli {

// One `--set PATH=VALUES`: PATH points into the model file with 0-based indices
// ("sections/2/h", "combinations/0/LIVE"); VALUES is a list ("1.6,1.8") or a range
// START:STOP:STEP with both ends included ("40:80:10"). A value that reads as a number is one.
struct SweptPlace {
    std::string path;
    std::vector<nlohmann::json> values;
};

// Throws UsageError naming the fault ("--set sections/2/h=40:80:0: the step is 0").
SweptPlace swept_place(std::string_view given);

// How many runs the places give (their counts multiplied; saturates at SIZE_MAX).
std::size_t run_count(const std::vector<SweptPlace>& places);

// The values of run `index` (0-based), one per place.
std::vector<nlohmann::json> run_values(const std::vector<SweptPlace>& places, std::size_t index);

// Puts the value at the place in the model. The place's container must exist in the model (an
// array index within it; an object may gain the key): otherwise UsageError
// ("--set sections/9/h: the model has no sections/9").
void set_in_model(nlohmann::json& model, const std::string& path, const nlohmann::json& value);

// The value as it stands in sweep.csv: a number in its shortest form, a text as it is.
std::string value_text(const nlohmann::json& value);

}  // namespace kaldex::cli
