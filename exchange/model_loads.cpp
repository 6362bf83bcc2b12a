/*
 * Turns the member_loads and joint_loads lists and the self-weight of a JSON model into the
 * structs of ModelLoads, without looking at the frame. Each list element is wrapped in an Entry,
 * which carries its path and the source name, so member_load and joint_load can pull values
 * through it and a fault found at any depth still names the entry and the key. The first fault
 * ends the reading with a DataError. Unknown keys are a separate pass that gathers its faults in a
 * list instead of throwing, since the reader itself never notices a key it does not ask for.
 */
#include "model_loads.h"

#include <cmath>

#include "common/errors.h"
#include "common/json_keys.h"
#include "common/load_cases.h"

namespace kaldex {

namespace {

using nlohmann::json;

// Has to hold every key that read_members and member_load ask for: a key read there but absent
// here would be reported as unknown although the reader takes it.
const std::initializer_list<std::string_view> kMemberLoadKeys = {
    "case", "member", "members", "layer", "ends", "kind", "direction", "per",
    "w",    "w1",     "w2",      "from",  "to",   "p",    "x",         "positions"};
const std::initializer_list<std::string_view> kJointLoadKeys = {"case", "joint", "at",
                                                                "fx",   "fy",    "moment"};

// One entry's values, each fault naming the entry's path and the key.
class Entry {
  public:
    Entry(const json& j, std::string path, const std::string& source)
        : j_(j), path_(std::move(path)), source_(source) {
        if (!j.is_object()) fail("", "an object was expected");
    }
    // An empty key blames the entry as a whole, as for a missing field. Being [[noreturn]], it
    // lets callers use a value straight after its check without an else branch.
    [[noreturn]] void fail(std::string_view key, const std::string& text) const {
        throw DataError(source_ + ": " + (key.empty() ? path_ : key_path(path_, key)) + ": " +
                        text);
    }
    bool has(const char* key) const { return j_.contains(key); }
    const std::string& path() const { return path_; }
    double number(const char* key) const {
        const auto it = j_.find(key);
        if (it == j_.end()) fail("", std::string("missing field \"") + key + "\"");
        if (!it->is_number()) fail(key, "a number was expected");
        const double v = it->get<double>();
        // 1e30 itself still passes; the bound lies well inside the range of a float, which ends
        // near 3.4e38.
        if (!std::isfinite(v) || std::fabs(v) > 1e30) fail(key, "too large");
        return v;
    }
    double number_or(const char* key, double absent) const {
        return has(key) ? number(key) : absent;
    }
    std::string text(const char* key) const {
        const auto it = j_.find(key);
        if (it == j_.end()) fail("", std::string("missing field \"") + key + "\"");
        if (!it->is_string()) fail(key, "a string was expected");
        return it->get<std::string>();
    }
    // One of `names`, as its index.
    int choice(const char* key, std::initializer_list<const char*> names, int absent = -1) const {
        // With a default index an absent key gives that index; with -1 the key is required and
        // text() reports it missing. A key that is present is matched even when there is a
        // default, so a misspelt value is refused and does not fall back.
        if (!has(key) && absent >= 0) return absent;
        const std::string v = text(key);
        int i = 0;
        std::string all;
        for (const char* n : names) {
            if (v == n) return i;
            // The post-increment numbers the names and also leaves out the comma before the first
            // one.
            all += (i++ ? ", " : "") + std::string(n);
        }
        fail(key, "\"" + shown_text(v) + "\" is none of " + all);
    }
    int whole(const json& v, const std::string& key) const {
        // Compares by value, so 2.0 is accepted as 2 while 2.5 is refused. The type test must come
        // first because get<double>() throws json's own error on a string, and the 1e6 bound keeps
        // the conversion to int in range.
        if (!v.is_number() || v.get<double>() != std::floor(v.get<double>()) ||
            std::fabs(v.get<double>()) > 1e6)
            fail(key, "a whole number was expected");
        return v.get<int>();
    }
    std::pair<double, double> place(const json& v, const std::string& key) const {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            fail(key, "a place [x, y] was expected");
        return {v[0].get<double>(), v[1].get<double>()};
    }
    int load_case() const {
        const std::string code = text("case");
        // The result is the case number from 1, the same index as in kCaseCodes. The temperature
        // case is passed over, so its code ends in the fault below like an unknown one.
        for (int c = 1; c <= kCases; ++c)
            if (c != kTemperatureCase && code == load_case_code(c)) return c;
        fail("case", "\"" + shown_text(code) + "\" is not a load case (DEAD, LIVE, WIND, SISM, " +
                         "EART; the temperature case takes records)");
    }
    // at() throws json's own exception for a missing key, without the entry's path, so callers
    // test has() first.
    const json& operator[](const char* key) const { return j_.at(key); }

  private:
    static const char* load_case_code(int c) { return kCaseCodes[static_cast<std::size_t>(c)]; }
    // Only a reference, like source_, so an Entry must not outlive the model or the source name.
    // read_model_loads builds each one as a temporary that lives until member_load or joint_load
    // has returned.
    const json& j_;
    std::string path_;
    const std::string& source_;
};

std::string at(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// Exactly one way of naming the members.
void read_members(const Entry& e, MemberLoadEntry& l) {
    // Counted before anything is read, so that no way and two ways meet the same fault. After it
    // exactly one of the blocks below runs, and the other fields keep their empty defaults, which
    // tells a later reader which way was used.
    int ways = 0;
    for (const char* k : {"member", "members", "layer", "ends"}) ways += e.has(k) ? 1 : 0;
    if (ways != 1)
        e.fail("", "name the members by one of \"member\", \"members\", \"layer\" or \"ends\"");
    if (e.has("member")) l.members.push_back(e.whole(e["member"], "member"));
    if (e.has("members")) {
        const json& list = e["members"];
        if (!list.is_array() || list.empty()) e.fail("members", "a list of members was expected");
        for (std::size_t i = 0; i < list.size(); ++i)
            l.members.push_back(e.whole(list[i], at("members", i)));
    }
    if (e.has("layer")) l.layer = e.text("layer");
    if (e.has("ends")) {
        const json& ends = e["ends"];
        if (!ends.is_array() || ends.size() != 2)
            e.fail("ends", "the places of both ends [[x1, y1], [x2, y2]] were expected");
        // The ends stay in the order written: [[0, 0], [3, 4]] becomes {0, 0, 3, 4}.
        const auto a = e.place(ends[0], at("ends", 0));
        const auto b = e.place(ends[1], at("ends", 1));
        l.ends = std::array<double, 4>{a.first, a.second, b.first, b.second};
    }
}

MemberLoadEntry member_load(const Entry& e) {
    MemberLoadEntry l;
    l.path = e.path();
    l.case_index = e.load_case();
    read_members(e, l);
    // The index of the name is cast straight to the enum, so the names must stay in the order of
    // LoadShape: "trapezoidal" is 1 in both. The same holds for the directions and LoadDirection
    // below.
    l.shape = static_cast<LoadShape>(e.choice("kind", {"uniform", "trapezoidal", "point"}));
    l.direction = static_cast<LoadDirection>(
        e.choice("direction", {"gravity", "global-x", "global-y", "local-x", "local-y"}));
    l.record_positions = e.choice("positions", {"member", "records"}, 0) == 1;
    // Gravity counts as global here, so it may use record positions and projected intensities;
    // only the two local directions may not.
    const bool global =
        l.direction != LoadDirection::local_x && l.direction != LoadDirection::local_y;
    if (l.record_positions && !global)
        e.fail("positions", "a local load's positions are along the member");
    if (l.shape == LoadShape::point) {
        // Keys of the other shapes are refused, not ignored, because they are known keys and the
        // unknown-key pass would let them through.
        for (const char* k : {"w", "w1", "w2", "from", "to", "per"})
            if (e.has(k)) e.fail(k, "not for a point load (\"p\" at \"x\")");
        l.p = e.number("p");
        l.x = e.number("x");
        return l;
    }
    for (const char* k : {"p", "x"})
        if (e.has(k)) e.fail(k, "not for a distributed load");
    l.per_projection = e.choice("per", {"length", "projection"}, 0) == 1;
    if (l.per_projection && !global) e.fail("per", "a local load is per length of the member");
    if (l.shape == LoadShape::uniform) {
        if (e.has("w1") || e.has("w2"))
            e.fail("",
                   "a uniform load has \"w\"; w1 and w2 are a "
                   "trapezoidal load's");
        // Filling both intensities makes a uniform load a trapezoidal one with equal ends.
        l.w1 = l.w2 = e.number("w");
    } else {
        if (e.has("w")) e.fail("w", "a trapezoidal load has \"w1\" and \"w2\"");
        l.w1 = e.number("w1");
        l.w2 = e.number("w2");
    }
    if (e.has("from")) l.from = e.number("from");
    if (e.has("to")) l.to = e.number("to");
    // Checked only when both ends are given, and equal ones are refused too. With one of them
    // absent the stretch runs to an end of the member, whose length is not known here.
    if (l.from && l.to && !(*l.from < *l.to)) e.fail("to", "the stretch ends after it starts");
    return l;
}

JointLoadEntry joint_load(const Entry& e) {
    JointLoadEntry l;
    l.path = e.path();
    l.case_index = e.load_case();
    // The two are equal both when neither key is there and when both are, so one test refuses both
    // cases.
    if (e.has("joint") == e.has("at")) e.fail("", "name the joint by \"joint\" or by \"at\"");
    if (e.has("joint")) l.joint = e.whole(e["joint"], "joint");
    if (e.has("at")) l.at = e.place(e["at"], "at");
    l.fx = e.number_or("fx", 0);
    l.fy = e.number_or("fy", 0);
    l.moment = e.number_or("moment", 0);
    return l;
}

// Null means the key is absent, which is allowed; any other type than a list throws. The pointer
// leads into the model and is valid only as long as the model is unchanged.
const json* list_of(const json& model, const char* key, const std::string& source) {
    const auto it = model.find(key);
    if (it == model.end()) return nullptr;
    if (!it->is_array()) throw DataError(source + ": " + key + ": a list was expected");
    return &*it;
}

}  // namespace

void model_loads_key_faults(const json& model, std::vector<std::string>& faults) {
    if (!model.is_object()) return;
    // Values that are not lists are passed over here, as read_model_loads names them.
    for (auto [key, known] :
         {std::pair{"member_loads", kMemberLoadKeys}, std::pair{"joint_loads", kJointLoadKeys}}) {
        const auto it = model.find(key);
        if (it == model.end() || !it->is_array()) continue;
        for (std::size_t i = 0; i < it->size(); ++i)
            check_known_keys((*it)[i], known, at(key, i), faults);
    }
}

ModelLoads read_model_loads(const json& model, const std::string& source) {
    ModelLoads out;
    if (const json* list = list_of(model, "member_loads", source))
        for (std::size_t i = 0; i < list->size(); ++i)
            out.members.push_back(member_load(Entry((*list)[i], at("member_loads", i), source)));
    if (const json* list = list_of(model, "joint_loads", source))
        for (std::size_t i = 0; i < list->size(); ++i)
            out.joints.push_back(joint_load(Entry((*list)[i], at("joint_loads", i), source)));
    const auto self = model.find("self_weight");
    if (self != model.end()) {
        if (!self->is_boolean())
            throw DataError(source + ": self_weight: true or false was expected");
        const auto gamma = model.find("unit_weight");
        // Only true needs a unit weight. With false, out.unit_weight stays 0 even when a
        // unit_weight stands beside it, and 0 is what ModelLoads::empty() takes as no self-weight.
        if (self->get<bool>()) {
            if (gamma == model.end() || !gamma->is_number() || gamma->get<double>() <= 0)
                throw DataError(source +
                                ": unit_weight: the weight of the material per volume (kgf/m3 or "
                                "lb/ft3, above 0) is needed for the self-weight");
            out.unit_weight = gamma->get<double>();
        }
    } else if (model.contains("unit_weight")) {
        throw DataError(source + ": unit_weight: given without \"self_weight\": true");
    }
    return out;
}

}  // namespace kaldex
