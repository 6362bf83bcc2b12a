/*
 * Finds the keys of a JSON object that its reader does not know and words a fault for each.
 * check_known_keys compares keys exactly and turns to nearest_key only for one that fails; that
 * function ignores case and ranks the known keys by edit distance. Faults are collected in the
 * caller's list, not thrown, so one call reports them all.
 */
#include "json_keys.h"

#include <algorithm>
#include <cctype>

#include "errors.h"

namespace kaldex {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Levenshtein distance, small strings only (keys).
std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // One row serves the whole table: before the assignment row[j] is the cell above,
            // row[j - 1] the cell to the left and diagonal the one up and left, which is why above
            // is saved first.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string nearest_key(std::string_view key, std::initializer_list<std::string_view> known) {
    if (key.size() > 64) return {};
    const std::string folded = lower(key);
    std::string best;
    // Starting at 3 with a strict comparison admits distances 0 to 2, and the first listed key
    // wins a tie.
    std::size_t best_distance = 3;
    for (std::string_view k : known) {
        const std::size_t d = lower(k) == folded ? 0 : edit_distance(folded, lower(k));
        if (d < best_distance) {
            best_distance = d;
            best = std::string(k);
        }
    }
    return best;
}

std::string key_path(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

void check_known_keys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                      const std::string& path, std::vector<std::string>& faults) {
    if (!object.is_object()) return;
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (std::find(known.begin(), known.end(), std::string_view(key)) != known.end()) continue;
        std::string fault = key_path(path, shown_text(key)) + ": unknown key";
        const std::string near = nearest_key(key, known);
        if (!near.empty()) fault += " (did you mean " + near + "?)";
        faults.push_back(std::move(fault));
    }
}

}  // namespace kaldex
