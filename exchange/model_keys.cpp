/*
 * Walks a JSON model from the top down and lists the keys that do not belong where they stand,
 * each with its path. One helper steps through a list and passes each element on with its path,
 * and is nested for the loads inside a case's records. All steps append to the same vector, so one
 * run gathers the faults of the whole model in the order of the walk.
 */
#include "model_keys.h"

#include "common/errors.h"
#include "common/json_keys.h"
#include "model_loads.h"
#include "model_project.h"

namespace kaldex {

namespace {

using nlohmann::json;

std::string at(const std::string& list, std::size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

// Each entry of the list `key` of `object` that is an object, with its path.
template <class Each>
void entries(const json& object, const char* key, const std::string& path, Each each) {
    // A missing list or a value of another type is passed over without a fault. Elements are
    // handed on whatever their type, so `each` must cope with one that is not an object.
    if (!object.is_object()) return;
    auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return;
    const std::string list = key_path(path, key);
    for (std::size_t i = 0; i < it->size(); ++i) each((*it)[i], at(list, i));
}

void section_faults(const json& s, const std::string& p, std::vector<std::string>& faults) {
    // Either b or h is enough to make the section rectangular: {"b": 30, "area": 900} is faulted
    // for its area, although h is absent.
    const bool rectangular = s.is_object() && (s.contains("b") || s.contains("h"));
    check_known_keys(s, {"b", "h", "inertia", "area"}, p, faults);
    if (!rectangular) return;
    // Both names are in the known list above, so the clash with b and h needs this separate test.
    for (const char* derived : {"area", "inertia"})
        if (s.contains(derived))
            faults.push_back(key_path(p, derived) +
                             ": given with b and h, from which the suite derives it (a section is "
                             "b and h, or inertia and area)");
}

void case_faults(const json& c, const std::string& p, std::vector<std::string>& faults) {
    check_known_keys(c, {"vertical_loads", "horizontal_loads", "joints", "records"}, p, faults);
    entries(c, "joints", p, [&](const json& j, const std::string& q) {
        check_known_keys(j, {"joint", "fx", "fy", "moment"}, q, faults);
    });
    entries(c, "records", p, [&](const json& r, const std::string& q) {
        check_known_keys(
            r, {"members", "direction", "distributed", "points", "uniform", "gradient"}, q, faults);
        entries(r, "distributed", q, [&](const json& d, const std::string& e) {
            check_known_keys(d, {"w1", "w2", "a", "b"}, e, faults);
        });
        entries(r, "points", q, [&](const json& d, const std::string& e) {
            check_known_keys(d, {"position", "value"}, e, faults);
        });
    });
}

}  // namespace

std::vector<std::string> model_key_faults(const json& model) {
    std::vector<std::string> faults;
    // A new top-level key has to be added to this list as well as to the code that reads it, or
    // models using it are faulted here.
    check_known_keys(
        model,
        {"project", "units", "modulus", "thermal_coefficient", "joints", "restraints", "sections",
         "members", "loads", "member_loads", "joint_loads", "self_weight", "unit_weight",
         "envelope_design", "combinations", "member_kinds", "second_order", "masses", "design"},
        "", faults);
    if (!model.is_object()) return faults;
    if (auto p = model.find("project"); p != model.end())
        check_known_keys(*p, {"name", "date"}, "project", faults);
    entries(model, "joints", "", [&](const json& j, const std::string& p) {
        check_known_keys(j, {"x", "y"}, p, faults);
    });
    entries(model, "restraints", "", [&](const json& j, const std::string& p) {
        check_known_keys(j, {"joint", "x", "y", "rotation"}, p, faults);
    });
    entries(model, "sections", "",
            [&](const json& s, const std::string& p) { section_faults(s, p, faults); });
    entries(model, "members", "", [&](const json& j, const std::string& p) {
        check_known_keys(j, {"jj", "jk", "section", "release_j", "release_k"}, p, faults);
    });
    // The keys under "loads" are case names, so each value is checked as a case whatever its key;
    // the names themselves are not judged here.
    if (auto loads = model.find("loads"); loads != model.end() && loads->is_object())
        for (const auto& item : loads->items())
            case_faults(item.value(), key_path("loads", shown_text(item.key())), faults);
    model_loads_key_faults(model, faults);
    model_project_key_faults(model, faults);
    return faults;
}

}  // namespace kaldex
