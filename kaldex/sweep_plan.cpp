/*
 * Reads each --set text into a path and its values, numbers the runs that all places give
 * together, and writes a run's values into the model. A run index is read as a number with one
 * digit per place, so run_values() needs no stored list of combinations. The index has to stay
 * below run_count() for the runs to be distinct. Faults in the text or the path are thrown as
 * UsageError before the model is changed.
 */
#include "kaldex/sweep_plan.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/errors.h"
#include "kaldex/command.h"

namespace kaldex::cli {

namespace {

// Gives one part more than there are separators, empty ones included: "a,,b" gives three parts and
// an empty text one empty part. The callers rely on this to notice an empty value or path step.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// True only when the whole text is one finite number: "2x" is not, nor are "inf" and "nan", which
// from_chars accepts. from_chars takes no leading plus sign, so it is skipped first.
bool read_number(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    if (*first == '+') ++first;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

nlohmann::json value_of(const std::string& text) {
    double v = 0;
    if (read_number(text, v)) return v;
    return text;
}

// The runs of one range, both ends included where the steps reach them; a step that misses the
// end by rounding alone (0.1 steps) still reaches it.
constexpr std::size_t kLargestRange = 1'000'000;
// Needs exactly three parts. `given` goes into the messages as it is, so the caller passes it
// through shown_line first.
std::vector<nlohmann::json> range_values(const std::string& given,
                                         const std::vector<std::string>& parts) {
    double start = 0, stop = 0, step = 0;
    if (!read_number(parts[0], start) || !read_number(parts[1], stop) ||
        !read_number(parts[2], step)) {
        throw UsageError("--set " + given + ": a range is START:STOP:STEP, three numbers");
    }
    if (step == 0) throw UsageError("--set " + given + ": the step is 0");
    // A negative quotient means that step and direction differ in sign, as in 40:80:-10. The zero
    // step is refused before this division.
    if ((stop - start) / step < 0) {
        throw UsageError("--set " + given + ": the step goes away from the end");
    }
    // 0:0.3:0.1 divides to just under 3, which floor alone would make 2 and so lose the end; the
    // small addition makes it 3 steps, four values.
    const double steps = std::floor((stop - start) / step + 1e-9);
    // Compared while still a double, so a huge quotient never reaches the conversion to size_t.
    // 999999 steps are the most allowed, as they give 1000000 values.
    if (steps >= kLargestRange) {
        throw UsageError("--set " + given + ": more than " + std::to_string(kLargestRange) +
                         " values");
    }
    std::vector<nlohmann::json> values;
    for (std::size_t i = 0; i <= static_cast<std::size_t>(steps); ++i) {
        // Each value is computed from the start, not from the one before, so rounding errors do
        // not add up along the range.
        values.emplace_back(start + static_cast<double>(i) * step);
    }
    return values;
}

}  // namespace

SweptPlace swept_place(std::string_view text_view) {
    const std::string given(text_view);
    const std::size_t equals = given.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == given.size()) {
        throw UsageError("--set " + shown_line(given) + ": give PATH=VALUES");
    }
    SweptPlace place;
    place.path = given.substr(0, equals);
    const std::string values = given.substr(equals + 1);
    const std::vector<std::string> range = split(values, ':');
    // The colon is tested before the comma, so a text value cannot hold a colon: one or more than
    // two are refused, and two must separate numbers.
    if (range.size() == 3) {
        place.values = range_values(shown_line(given), range);
    } else if (range.size() != 1) {
        throw UsageError("--set " + shown_line(given) + ": a range is START:STOP:STEP");
    } else {
        for (const std::string& item : split(values, ',')) {
            if (item.empty()) throw UsageError("--set " + shown_line(given) + ": an empty value");
            place.values.push_back(value_of(item));
        }
    }
    return place;
}

std::size_t run_count(const std::vector<SweptPlace>& places) {
    std::size_t n = 1;
    for (const SweptPlace& p : places) {
        const std::size_t k = p.values.size();
        // Tests by division whether n * k would overflow, before multiplying; k is checked first
        // because of the division. No places at all give 1 run.
        if (k != 0 && n > std::numeric_limits<std::size_t>::max() / k) {
            return std::numeric_limits<std::size_t>::max();
        }
        n *= k;
    }
    return n;
}

std::vector<nlohmann::json> run_values(const std::vector<SweptPlace>& places, std::size_t index) {
    std::vector<nlohmann::json> values(places.size());
    // Works from the last place back, taking the remainder as its choice and passing the quotient
    // on. With 2 and 3 values, index 4 gives 4 % 3 = 1 for the last place and 4 / 3 = 1 for the
    // first: the second value of both. Every place needs at least one value, which swept_place
    // ensures.
    for (std::size_t i = places.size(); i-- > 0;) {
        const std::size_t k = places[i].values.size();
        values[i] = places[i].values[index % k];
        index /= k;
    }
    return values;
}

void set_in_model(nlohmann::json& model, const std::string& path, const nlohmann::json& value) {
    const std::vector<std::string> steps = split(path, '/');
    nlohmann::json* at = &model;
    std::string reached;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string& step = steps[i];
        const bool last = i + 1 == steps.size();
        // Grows with each step, so the message names the first part of the path that fails and not
        // the whole path.
        reached += (reached.empty() ? "" : "/") + step;
        const std::string missing =
            "--set " + shown_line(path) + ": the model has no " + shown_line(reached);
        if (step.empty()) throw UsageError(missing);
        if (at->is_array()) {
            std::size_t index = 0;
            const auto [end, error] =
                std::from_chars(step.data(), step.data() + step.size(), index);
            if (error != std::errc() || end != step.data() + step.size() || index >= at->size()) {
                throw UsageError(missing);
            }
            at = &(*at)[index];
        } else if (at->is_object()) {
            // operator[] on an object adds a missing key. Only the last step may do so; earlier a
            // misspelt name would quietly build a new branch in the model.
            if (!last && !at->contains(step)) throw UsageError(missing);
            at = &(*at)[step];
        } else {
            throw UsageError(missing);
        }
    }
    *at = value;
}

std::string value_text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) {
        const double v = value.get<double>();
        char text[32];
        // The shortest form that reads back to the same double: 40.0 gives "40", where dump()
        // would give "40.0". It fits well within 32 characters, so the error is not looked at.
        const auto [end, error] = std::to_chars(text, text + sizeof text, v);
        (void)error;
        return std::string(text, end);
    }
    return value.dump();
}

}  // namespace kaldex::cli
