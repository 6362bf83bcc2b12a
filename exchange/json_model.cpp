/*
 * Converts between the JSON text of a model and a ProjectModel, in both directions. Reading parses
 * the text within bounds, picks the part that is the model, refuses unknown keys, and then fills
 * general data, frame and loads in that order. A single Reader passes through all those steps; it
 * holds just the source name, and its first fault ends the import with a DataError that names the
 * path. Joint, member and section numbers are taken as entered, without being compared with the
 * lists they point into. Writing uses the same keys and list order, so that its text can be read
 * back.
 */
#include "json_model.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "common/errors.h"
#include "common/load_cases.h"
#include "json_document.h"
#include "model_keys.h"
#include "model_loads.h"
#include "model_project.h"

namespace kaldex {

namespace {

using nlohmann::json;

// Completes messages of the form "a number was expected, not ...", so each wording carries its own
// article. The object stands last, as what is left once the other JSON types are ruled out.
const char* type_name(const json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a true/false value";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "a list";
    return "an object";
}

// Reads one document and names the path of every fault.
class Reader {
  public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // An empty path means the top level of the model and leaves its separator out: "model.json:
    // missing field ..." against "model.json: joints[2].x: too large ...".
    [[noreturn]] void fail(const std::string& path, const std::string& text) const {
        throw DataError(source_ + ": " + (path.empty() ? "" : path + ": ") + text);
    }
    // A missing key is reported at the path of the object that lacks it, since the field has no
    // place of its own: joints[2]: missing field "x". Callers pass obj through object() first, so
    // that a wrong type is named as such and not as a missing field. The reference points into the
    // parsed document and must not outlive it.
    const json& field(const json& obj, const char* key, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end()) fail(path, std::string("missing field \"") + key + "\"");
        return *it;
    }
    // Null means that the key is absent. A key present with the JSON value null gives a valid
    // pointer, so the type check that follows refuses it and does not take it as left out.
    const json* optional(const json& obj, const char* key) const {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }
    static std::string join(const std::string& path, const char* key) {
        return path.empty() ? key : path + "." + key;
    }
    // Returns its argument, so a check can stand inside the expression that uses the value; list()
    // works the same way.
    const json& object(const json& j, const std::string& path) const {
        if (!j.is_object()) fail(path, std::string("an object was expected, not ") + type_name(j));
        return j;
    }
    const json& list(const json& j, const std::string& path) const {
        if (!j.is_array()) fail(path, std::string("a list was expected, not ") + type_name(j));
        return j;
    }
    double number(const json& j, const std::string& path) const {
        if (!j.is_number()) fail(path, std::string("a number was expected, not ") + type_name(j));
        return j.get<double>();
    }
    // The range is tested on the double, before the cast, because converting a double beyond the
    // range of float is undefined. So 1e39 and 1e-39 are both refused, while an exact 0 passes.
    float single(const json& j, const std::string& path) const {
        double v = number(j, path);
        if (std::fabs(v) > std::numeric_limits<float>::max())
            fail(path, "too large for the suite's single precision");
        // Below the smallest normal single the value would be kept as 0 or lose its digits.
        if (v != 0 && std::fabs(v) < std::numeric_limits<float>::min())
            fail(path, "too small for the suite's single precision (it would be 0)");
        return static_cast<float>(v);
    }
    // A number written with a fraction of zero counts as whole: 3.0 gives 3, and 3.5 is refused.
    // The limit of 1e9 keeps the cast inside a 32-bit int.
    int whole(const json& j, const std::string& path) const {
        double v = number(j, path);
        if (v != std::floor(v) || std::fabs(v) > 1e9) fail(path, "a whole number was expected");
        return static_cast<int>(v);
    }
    // Accepts true and false as well as 0 and 1, and gives 0 or 1 for both forms.
    int flag(const json& j, const std::string& path) const {
        if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
        int v = whole(j, path);
        if (v != 0 && v != 1) fail(path, "0 or 1 was expected");
        return v;
    }
    std::string text(const json& j, const std::string& path) const {
        if (!j.is_string()) fail(path, std::string("a string was expected, not ") + type_name(j));
        return j.get<std::string>();
    }
    // A text the screens and reports show as it stands: no control character, which a terminal
    // or printer would act on (the C1 controls come as U+0080 to U+009F: bytes C2 80 to C2 9F).
    std::string shown(const json& j, const std::string& path) const {
        std::string t = text(j, path);
        for (std::size_t i = 0; i < t.size(); ++i) {
            // Unsigned, because a plain char may be negative and every byte of a UTF-8 letter
            // would then look smaller than 0x20. A tab is refused, while C3 A9 (an accented
            // letter) and C2 A0 pass.
            const auto c = static_cast<unsigned char>(t[i]);
            const bool c1 = c == 0xC2 && i + 1 < t.size() &&
                            static_cast<unsigned char>(t[i + 1]) >= 0x80 &&
                            static_cast<unsigned char>(t[i + 1]) <= 0x9F;
            if (c < 0x20 || c == 0x7F || c1)
                fail(path, "holds a control character, which a terminal or printer would act on");
        }
        return t;
    }
    // A missing field is reported at the object's path, a bad value at the field's own: joints[2]
    // in the first case, joints[2].x in the second.
    float single_field(const json& obj, const char* key, const std::string& path) const {
        return single(field(obj, key, path), join(path, key));
    }
    int whole_field(const json& obj, const char* key, const std::string& path) const {
        return whole(field(obj, key, path), join(path, key));
    }
    // `absent` is the value for a key left out; a key that is present must hold a proper flag.
    int flag_field(const json& obj, const char* key, const std::string& path, int absent) const {
        const json* v = optional(obj, key);
        return v ? flag(*v, join(path, key)) : absent;
    }

  private:
    std::string source_;
};

// Paths count from 0 as JSON lists do, while the model counts from 1: a fault at joints[0]
// concerns joint 1.
std::string at(const std::string& list, std::size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

// Project, units and material: what a drawing's side file carries besides the loads.
void read_general(const Reader& r, const json& doc, ProjectModel& m) {
    Geometry& g = m.geometry;
    const json& project = r.object(r.field(doc, "project", ""), "project");
    g.name = r.shown(r.field(project, "name", "project"), "project.name");
    g.date = r.shown(r.field(project, "date", "project"), "project.date");
    // The two words must match exactly, in lower case. The refused word goes through shown_text
    // because it comes raw from the file.
    std::string units = r.text(r.field(doc, "units", ""), "units");
    if (units == "metric")
        m.units = UnitSystem::metric;
    else if (units == "english")
        m.units = UnitSystem::english;
    else
        r.fail("units",
               "\"metric\" or \"english\" was expected, not \"" + shown_text(units) + "\"");
    g.e = r.single_field(doc, "modulus", "");
    g.alpha = r.single_field(doc, "thermal_coefficient", "");
}

// Fills the geometry in document order, which is what numbers its items: the first entry of
// "joints" is joint 1. The four lists must be present, though each may be empty here.
void read_frame(const Reader& r, const json& doc, ProjectModel& m) {
    Geometry& g = m.geometry;
    const json& joints = r.list(r.field(doc, "joints", ""), "joints");
    for (std::size_t i = 0; i < joints.size(); ++i) {
        std::string p = at("joints", i);
        const json& j = r.object(joints[i], p);
        g.joints.push_back({r.single_field(j, "x", p), r.single_field(j, "y", p)});
    }
    const json& restraints = r.list(r.field(doc, "restraints", ""), "restraints");
    // This order fixes the meaning of Restraint::code: 0 is x, 1 is y, 2 is rotation.
    // model_to_json and the layer names use the same order, so they must change together.
    static const char* const kCodes[] = {"x", "y", "rotation"};
    for (std::size_t k = 0; k < restraints.size(); ++k) {
        std::string p = at("restraints", k);
        const json& j = r.object(restraints[k], p);
        Restraint rs;
        rs.joint = r.whole_field(j, "joint", p);
        for (int c = 0; c < 3; ++c)
            rs.code[c] = r.flag(r.field(j, kCodes[c], p), Reader::join(p, kCodes[c]));
        g.restraints.push_back(rs);
    }
    const json& sections = r.list(r.field(doc, "sections", ""), "sections");
    for (std::size_t t = 0; t < sections.size(); ++t) {
        std::string p = at("sections", t);
        const json& s = r.object(sections[t], p);
        // Either key is enough to choose the rectangular form, and both are then required. A
        // section with "b" alone is thus told that "h" is missing, which helps more than the
        // general message below.
        bool rectangular = r.optional(s, "b") || r.optional(s, "h");
        if (rectangular) {
            // The two kinds are kept in separate lists, so their order in the document survives
            // only if the rectangular ones come first. With a rectangular, an other and a
            // rectangular section, writing the model back would swap the last two, and a member's
            // section number would then name a different one.
            if (!g.other.empty()) r.fail(p, "rectangular sections come before the others");
            g.rectangular.push_back({r.single_field(s, "b", p), r.single_field(s, "h", p)});
        } else if (r.optional(s, "inertia") || r.optional(s, "area")) {
            g.other.push_back({r.single_field(s, "inertia", p), r.single_field(s, "area", p)});
        } else {
            r.fail(p, "a section has \"b\" and \"h\" (cm or in) or \"inertia\" and \"area\"");
        }
    }
    const json& members = r.list(r.field(doc, "members", ""), "members");
    for (std::size_t i = 0; i < members.size(); ++i) {
        std::string p = at("members", i);
        const json& j = r.object(members[i], p);
        Member mb;
        mb.jj = r.whole_field(j, "jj", p);
        mb.jk = r.whole_field(j, "jk", p);
        mb.section = r.whole_field(j, "section", p);
        g.members.push_back(mb);
        // Only a member with at least one release gets an entry, under its number from 1:
        // members[3] with "release_k" 1 and no "release_j" is stored as {4, 0, 1}.
        int rj = r.flag_field(j, "release_j", p, 0);
        int rk = r.flag_field(j, "release_k", p, 0);
        if (rj || rk) g.pinned.push_back({static_cast<int>(i) + 1, rj, rk});
    }
}

// Reads one load record, which the caller has already checked to be an object. `temperature`
// decides both which fields are read and whether the direction may be left out.
LoadGroupRecord read_record(const Reader& r, const json& j, const std::string& p,
                            bool temperature) {
    LoadGroupRecord rec;
    const json& members = r.list(r.field(j, "members", p), Reader::join(p, "members"));
    for (std::size_t i = 0; i < members.size(); ++i)
        rec.members.push_back(r.whole(members[i], at(Reader::join(p, "members"), i)));
    // A temperature record without a direction counts as horizontal. In the other cases the empty
    // text never reaches the comparison below, because a missing direction fails first.
    std::string direction = temperature ? "horizontal" : "";
    if (const json* d = r.optional(j, "direction"))
        direction = r.text(*d, Reader::join(p, "direction"));
    else if (!temperature)
        r.fail(p, "missing field \"direction\"");
    // Exactly one of the two flags is set, which lets later code ask horizontal() alone.
    if (direction == "vertical")
        rec.vertical_flag = 1, rec.horizontal_flag = 0;
    else if (direction == "horizontal")
        rec.vertical_flag = 0, rec.horizontal_flag = 1;
    else
        r.fail(Reader::join(p, "direction"), "\"vertical\" or \"horizontal\" was expected");
    // Both temperature values are required, and the record ends here: distributed and point loads
    // are not read for this case.
    if (temperature) {
        rec.thermal.tu = r.single_field(j, "uniform", p);
        rec.thermal.tg = r.single_field(j, "gradient", p);
        return rec;
    }
    if (const json* ds = r.optional(j, "distributed")) {
        std::string dp = Reader::join(p, "distributed");
        // The loop condition calls list(), so the type is checked before the first entry is
        // indexed, and an empty list simply adds nothing.
        for (std::size_t k = 0; k < r.list(*ds, dp).size(); ++k) {
            std::string q = at(dp, k);
            const json& d = r.object((*ds)[k], q);
            rec.distributed.push_back({r.single_field(d, "w1", q), r.single_field(d, "w2", q),
                                       r.single_field(d, "a", q), r.single_field(d, "b", q)});
        }
    }
    if (const json* ps = r.optional(j, "points")) {
        std::string pp = Reader::join(p, "points");
        for (std::size_t k = 0; k < r.list(*ps, pp).size(); ++k) {
            std::string q = at(pp, k);
            const json& pt = r.object((*ps)[k], q);
            PointLoad l;
            l.position = r.single_field(pt, "position", q);
            // Read as a double through number(), so the range tests of single() apply to the
            // position but not to this value.
            l.value = r.number(r.field(pt, "value", q), Reader::join(q, "value"));
            rec.points.push_back(l);
        }
    }
    return rec;
}

// Without "loads" every case stays unset. A case given as an empty object is different: it is
// stored as a load file with no entries, and model_to_json writes it out again.
void read_loads(const Reader& r, const json& doc, ProjectModel& m) {
    const json* loads = r.optional(doc, "loads");
    if (!loads) return;
    r.object(*loads, "loads");
    for (auto it = loads->begin(); it != loads->end(); ++it) {
        // Cases are numbered from 1, which leaves 0 free to mean that the key matched no case
        // code.
        int index = 0;
        for (int c = 1; c <= kCases; ++c)
            if (it.key() == kCaseCodes[c]) index = c;
        std::string p = "loads." + shown_text(it.key());
        if (index == 0) r.fail(p, "not a load case (DEAD, LIVE, WIND, SISM, TEMP, EART)");
        const json& c = r.object(it.value(), p);
        bool temperature = index == kTemperatureCase;
        LoadFile lf;
        if (const json* joints = r.optional(c, "joints")) {
            std::string jp = p + ".joints";
            for (std::size_t k = 0; k < r.list(*joints, jp).size(); ++k) {
                std::string q = at(jp, k);
                const json& j = r.object((*joints)[k], q);
                JointLoad l;
                l.joint = r.whole_field(j, "joint", q);
                l.h = r.single_field(j, "fx", q);
                l.v = r.single_field(j, "fy", q);
                l.m = r.single_field(j, "moment", q);
                lf.joints.push_back(l);
            }
        }
        if (const json* records = r.optional(c, "records")) {
            std::string rp = p + ".records";
            for (std::size_t k = 0; k < r.list(*records, rp).size(); ++k)
                lf.records.push_back(
                    read_record(r, r.object((*records)[k], at(rp, k)), at(rp, k), temperature));
        }
        // Derives the two flags for a document that leaves them out: each is 1 when some record
        // has that direction. Two vertical records and no horizontal one give 1 and 0. In the
        // temperature case both stay 0, whatever the records' directions.
        int vertical = 0, horizontal = 0;
        for (const LoadGroupRecord& rec : lf.records) {
            if (temperature) continue;
            (rec.horizontal() ? horizontal : vertical) = 1;
        }
        // A flag given in the document wins over the derived one, even where it disagrees with the
        // records.
        lf.iv = r.flag_field(c, "vertical_loads", p, vertical);
        lf.ih = r.flag_field(c, "horizontal_loads", p, horizontal);
        m.cases[static_cast<std::size_t>(index)] = std::move(lf);
    }
}

// The counterpart of read_record: the keys and the split between temperature and other records
// must stay the same in both. The direction is written even for temperature, where reading could
// do without it.
json record_json(const LoadGroupRecord& rec, bool temperature) {
    json j;
    j["members"] = rec.members;
    j["direction"] = rec.horizontal() ? "horizontal" : "vertical";
    if (temperature) {
        j["uniform"] = rec.thermal.tu;
        j["gradient"] = rec.thermal.tg;
        return j;
    }
    // Started as an array so that a record without such loads gives [] and not null, which list()
    // would refuse on reading.
    j["distributed"] = json::array();
    for (const DistributedLoad& d : rec.distributed)
        j["distributed"].push_back({{"w1", d.w1}, {"w2", d.w2}, {"a", d.a}, {"b", d.b}});
    j["points"] = json::array();
    for (const PointLoad& p : rec.points)
        j["points"].push_back({{"position", p.position}, {"value", p.value}});
    return j;
}

}  // namespace

namespace {

// The common path of both entry points; `frame` is false for a drawing's side file. The order
// matters: the shape of the document is settled first, then the keys are checked, and only then
// are values read.
ProjectModel read_document(const std::string& text, const std::string& source, bool frame) {
    Reader r(source);
    json doc = parse_model_document(text, source);
    r.object(doc, "the document");
    // A results document carries the model as entered under "input"; its own "model" part
    // holds the loads as member actions, which are not the records the load files keep.
    const bool wrapped = doc.contains("input");
    if (!wrapped && doc.contains("results"))
        r.fail(
            "",
            "a results document without its \"input\" part (the model of docs/model.schema.json)");
    // A reference into `doc`, not a copy. Paths start at the model, so a fault inside "input"
    // still reads joints[3].x, without that prefix.
    const json& model = wrapped ? r.object(doc["input"], "input") : doc;
    // Inside the model only its own keys; an export's other parts are not the model's.
    if (std::vector<std::string> keys = model_key_faults(model); !keys.empty()) {
        // All of them at once, as the importer lists the model's other faults.
        std::string all;
        // Lists at most 20 faults in the one line: 23 of them show the first 20 and then "(and 3
        // more)".
        for (std::size_t k = 0; k < keys.size() && k < 20; ++k) all += (k ? "; " : "") + keys[k];
        if (keys.size() > 20) all += " (and " + std::to_string(keys.size() - 20) + " more)";
        r.fail("", all);
    }
    ProjectModel m;
    read_general(r, model, m);
    // A side file leaves the frame's lists empty. Its keys have still gone through the check
    // above, so a misspelt one is refused there too.
    if (frame) read_frame(r, model, m);
    read_loads(r, model, m);
    m.flat_loads = read_model_loads(model, source);
    m.project = read_model_project(model, source);
    return m;
}

}  // namespace

ProjectModel model_from_json(const std::string& text, const std::string& source) {
    return read_document(text, source, true);
}

ProjectModel side_model_from_json(const std::string& text, const std::string& source) {
    return read_document(text, source, false);
}

// Writes the entered data under the keys the reader expects. Lists are started as empty arrays,
// since an untouched json value would come out as null and be refused when read back.
std::string model_to_json(const ProjectModel& m) {
    const Geometry& g = m.geometry;
    json doc;
    doc["project"] = {{"name", g.name}, {"date", g.date}};
    doc["units"] = m.units == UnitSystem::metric ? "metric" : "english";
    doc["modulus"] = g.e;
    doc["thermal_coefficient"] = g.alpha;
    doc["joints"] = json::array();
    for (const Joint& j : g.joints) doc["joints"].push_back({{"x", j.x}, {"y", j.y}});
    doc["restraints"] = json::array();
    for (const Restraint& r : g.restraints)
        doc["restraints"].push_back(
            {{"joint", r.joint}, {"x", r.code[0]}, {"y", r.code[1]}, {"rotation", r.code[2]}});
    doc["sections"] = json::array();
    // Rectangular sections go first, as read_frame demands; this also keeps the members' section
    // numbers valid.
    for (const RectangularSection& s : g.rectangular)
        doc["sections"].push_back({{"b", s.b}, {"h", s.h}});
    for (const OtherSection& s : g.other)
        doc["sections"].push_back({{"inertia", s.inertia}, {"area", s.area}});
    doc["members"] = json::array();
    for (int i = 1; i <= g.nm(); ++i) {
        const Member& mb = g.member(i);
        json j = {{"jj", mb.jj}, {"jk", mb.jk}, {"section", mb.section}};
        // A member without an entry gets no release keys, which read back as 0. Should a member
        // have two entries, the later one stands.
        for (const PinnedMember& p : g.pinned) {
            if (p.member != i) continue;
            j["release_j"] = p.release_j;
            j["release_k"] = p.release_k;
        }
        doc["members"].push_back(j);
    }
    // Starts as an object so that a model with no cases writes {}; null would be refused by
    // read_loads.
    json loads = json::object();
    for (int c = 1; c <= kCases; ++c) {
        const auto& lf = m.cases[static_cast<std::size_t>(c)];
        if (!lf) continue;
        json cj;
        // Both flags are written out, so reading back takes them as they are and does not derive
        // them from the records.
        cj["vertical_loads"] = lf->iv;
        cj["horizontal_loads"] = lf->ih;
        cj["joints"] = json::array();
        for (const JointLoad& j : lf->joints)
            cj["joints"].push_back({{"joint", j.joint}, {"fx", j.h}, {"fy", j.v}, {"moment", j.m}});
        cj["records"] = json::array();
        for (const LoadGroupRecord& r : lf->records)
            cj["records"].push_back(record_json(r, c == kTemperatureCase));
        loads[kCaseCodes[c]] = cj;
    }
    doc["loads"] = loads;
    add_project_json(m.project, doc);
    // dump writes enough digits for each number to read back as the same double.
    return doc.dump(2) + "\n";
}

}  // namespace kaldex
