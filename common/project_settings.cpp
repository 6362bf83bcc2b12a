/*
 * Turns the settings text into a ProjectSettings value and back. Reading collects the faults of a
 * well-formed object in one list and throws them as a single DataError before the subject objects
 * are copied, so a caller never receives half-checked settings. Here those objects are checked
 * only for being objects. Writing leaves out empty subjects, which reading restores as the same
 * empty defaults.
 */
#include "project_settings.h"

#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <vector>

#include "errors.h"
#include "files.h"
#include "json_keys.h"
#include "project_files.h"

namespace kaldex {

namespace {

// Needs at least one fault, because it takes the front of the list. Three faults give the first
// one's text followed by " (and 2 more)".
[[noreturn]] void refuse(const std::string& display, const std::vector<std::string>& faults) {
    std::string text = faults.front();
    if (faults.size() > 1) text += " (and " + std::to_string(faults.size() - 1) + " more)";
    throw DataError(display + ": " + text);
}

std::map<int, MemberKind> read_member_kinds(const nlohmann::json& kinds, int members,
                                            std::vector<std::string>& faults) {
    std::map<int, MemberKind> out;
    if (!kinds.is_object()) {
        faults.push_back("member_kinds: must be an object of member numbers");
        return out;
    }
    for (const auto& item : kinds.items()) {
        const std::string& key = item.key();
        const std::string place = "member_kinds." + shown_text(key);
        int member = 0;
        // from_chars stops at the first character that is not part of the number, so the end
        // pointer must be checked too: "7x" yields 7 but stops at the x and is refused. An empty
        // key, a leading "+" or a number too large for int is refused as well.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), member);
        if (error != std::errc() || end != key.data() + key.size() || member < 1 ||
            member > members) {
            faults.push_back(place + ": not a member of the frame (1 to " +
                             std::to_string(members) + ")");
            // Goes on to the next key rather than stopping, so that the count of further faults is
            // complete.
            continue;
        }
        const nlohmann::json& value = item.value();
        if (value == "beam") {
            out[member] = MemberKind::beam;
        } else if (value == "column") {
            out[member] = MemberKind::column;
        } else {
            faults.push_back(place + ": must be \"beam\" or \"column\"");
        }
    }
    return out;
}

}  // namespace

ProjectSettings project_settings_from_text(const std::string& text, int members,
                                           const std::string& display) {
    ProjectSettings s;
    if (text.empty()) return s;
    // The last argument turns parse exceptions off; bad syntax comes back as a discarded value and
    // is reported below with the file's display name.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw DataError(display + ": damaged (not a JSON object of settings)");
    }
    std::vector<std::string> faults;
    check_known_keys(doc, {"format", "member_kinds", "second_order", "masses", "design"}, "",
                     faults);
    // A document without "format" is accepted; only a different value is a fault.
    if (doc.contains("format") && doc["format"] != kSettingsFormat) {
        faults.push_back(std::string("format: must be \"") + kSettingsFormat + "\"");
    }
    if (doc.contains("member_kinds")) {
        s.member_kinds = read_member_kinds(doc["member_kinds"], members, faults);
    }
    for (const char* subject : {"second_order", "masses", "design"}) {
        if (!doc.contains(subject)) continue;
        if (!doc[subject].is_object()) {
            faults.push_back(std::string(subject) + ": must be an object");
        }
    }
    if (!faults.empty()) refuse(display, faults);
    if (doc.contains("second_order")) s.second_order = doc["second_order"];
    if (doc.contains("masses")) s.masses = doc["masses"];
    if (doc.contains("design")) s.design = doc["design"];
    return s;
}

ProjectSettings read_project_settings(const Config& cfg, int members) {
    const ProjectFile f = settings_file(cfg);
    struct stat st {};
    // A path that stat cannot reach for whatever reason counts as no file and gives the defaults.
    if (::stat(f.path.c_str(), &st) != 0) return {};
    if (static_cast<std::uintmax_t>(st.st_size) > kSettingsFileLimit) {
        throw DataError(f.display + ": file too large (" + std::to_string(st.st_size) +
                        " bytes; at most " + std::to_string(kSettingsFileLimit) + ")");
    }
    return project_settings_from_text(read_file(f), members, f.display);
}

bool default_settings(const ProjectSettings& s) {
    return s.member_kinds.empty() && s.second_order.empty() && s.masses.empty() && s.design.empty();
}

std::string project_settings_text(const ProjectSettings& s) {
    nlohmann::ordered_json doc;
    doc["format"] = kSettingsFormat;
    if (!s.member_kinds.empty()) {
        nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
        // The map runs in numeric order and ordered_json keeps the order of insertion, so member 2
        // is written before member 10, which sorting the keys as text would reverse.
        for (const auto& [member, kind] : s.member_kinds) {
            kinds[std::to_string(member)] = std::string(member_kind_name(kind));
        }
        doc["member_kinds"] = kinds;
    }
    if (!s.second_order.empty()) doc["second_order"] = s.second_order;
    if (!s.masses.empty()) doc["masses"] = s.masses;
    if (!s.design.empty()) doc["design"] = s.design;
    return doc.dump(2) + "\n";
}

}  // namespace kaldex
