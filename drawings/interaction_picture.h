#pragma once
// The interaction diagram of a designed column as a picture: the design strength (φMn, φPn)
// of its section with its bars, and the demand (Mu, Pu) of every combination at every position
// along it, from B:DESIGN.DAT's document, in the design's own units.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace kaldex::drawings {

// The SVG file of member `member`'s diagram (a whole document; inline for the report). Empty
// when the document holds no diagram of that member.
std::string interaction_picture(const nlohmann::json& design, int member, bool inline_svg = false);

// Every column's picture: "interaction-7.svg" and its text.
std::vector<std::pair<std::string, std::string>> interaction_pictures(const nlohmann::json& design);

}  // namespace kaldex::drawings
