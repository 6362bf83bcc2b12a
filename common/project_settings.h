#pragma once
// B:SETTINGS.DAT, the typed side file of the analyses beside the chain: a JSON object with one
// member per subject, each read by the typed reader of its subject (settings/*.h):
//   "member_kinds"  {"7": "column", ...}: the kind of a member by its number, where the
//                   limit-angle rule would give the other (member_kinds.h)
//   "second_order"  the settings of the second-order analysis and the buckling factors
//   "masses"        where the masses of the natural vibration come from
//   "design"        the data of the design to ACI 318-19
// A project without the file has every subject's defaults. The file is written with the model
// (by the importer, in the same file set as the geometry and the loads), never by an analysis.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "config.h"
#include "member_kinds.h"

namespace kaldex {

inline constexpr const char* kSettingsFormat = "kaldex-settings 1";

struct ProjectSettings {
    std::map<int, MemberKind> member_kinds;  // by member number
    // Each subject as written, checked by its own reader; an empty object for the defaults.
    nlohmann::json second_order = nlohmann::json::object();
    nlohmann::json masses = nlohmann::json::object();
    nlohmann::json design = nlohmann::json::object();
};

// The largest settings file read (a model with every member's kind and a few hundred joint
// masses is far below it). A larger one is refused before it is read.
inline constexpr std::uintmax_t kSettingsFileLimit = 4u << 20;

// Reads B:SETTINGS.DAT: a missing or empty file gives the defaults. A file that is not a JSON
// object, has an unknown member or a member kind that is not "beam" or "column" of a member
// number from 1 to `members` is a DataError naming the file, the place and the fault.
ProjectSettings read_project_settings(const Config& cfg, int members);
// The same from the text (for the importer, which checks what it is about to write).
ProjectSettings project_settings_from_text(const std::string& text, int members,
                                           const std::string& display);
// The file's text: the subjects that differ from their defaults, one JSON object.
std::string project_settings_text(const ProjectSettings& settings);
// True when every subject has its defaults (the importer then writes no file).
bool default_settings(const ProjectSettings& settings);

}  // namespace kaldex
