#pragma once
// Strict reading of JSON objects typed by a user: a key the reader does not know is a fault
// naming where it stands and the known key it was most likely meant to be, so that a typo
// ("release_K") is never silently ignored.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kaldex {

// The known key nearest to `key` (a difference of case, or at most two letters changed,
// added or left out), or an empty string when none is that near.
std::string nearest_key(std::string_view key, std::initializer_list<std::string_view> known);

// One fault "PATH.KEY: unknown key" (with " (did you mean K?)" where a known key is near) for
// each key of `object` that is not in `known`, appended to `faults`. `path` is the object's own
// place ("members[3]"); an empty path names the key alone. Nothing is checked when `object` is
// not an object.
void check_known_keys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                      const std::string& path, std::vector<std::string>& faults);

// "PATH.KEY", or "KEY" at the top.
std::string key_path(const std::string& path, std::string_view key);

}  // namespace kaldex
