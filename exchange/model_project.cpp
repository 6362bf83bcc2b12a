/*
 * Carries the envelope design data, the load combinations and the settings between the JSON model,
 * a ModelProject and the stored files, in both directions. On the way in, read_model_project
 * parses the keys, check_model_project repeats the settings check once the member count and units
 * are known, and add_project_files turns the result into file contents in a FileSet. On the way
 * out, stored_project reads the files and add_project_json writes them under the same keys. Both
 * directions keep a combination's place in the list, because the place is its number.
 */
#include "model_project.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/errors.h"
#include "common/file_limits.h"
#include "common/float_store.h"
#include "common/json_keys.h"
#include "common/load_cases.h"
#include "common/project_files.h"
#include "common/settings/design_settings.h"
#include "common/settings/mass_settings.h"
#include "common/settings/second_order_settings.h"

namespace kaldex {

namespace {

using nlohmann::json;

// Used both to gather the settings from the model and to spread them out again, so a subject left
// out here would be dropped in both directions.
constexpr const char* kSettingsKeys[] = {"member_kinds", "second_order", "masses", "design"};
constexpr std::size_t kRecordBytes = 24;  // six MBF values

std::string at(std::size_t i) {
    return "combinations[" + std::to_string(i) + "]";
}

float factor_or_value(const json& v, const std::string& path, const std::string& source) {
    if (!v.is_number()) throw DataError(source + ": " + path + ": a number was expected");
    const double d = v.get<double>();
    // Tested on the double before the cast, because a value beyond float's range has no defined
    // result when converted.
    if (!std::isfinite(d) || std::fabs(d) > 1e30)
        throw DataError(source + ": " + path + ": too large");
    return static_cast<float>(d);
}

EnvelopeData design_data(const json& d, const std::string& source) {
    if (!d.is_object()) throw DataError(source + ": envelope_design: an object was expected");
    EnvelopeData out;
    auto value = [&](const char* key, double low, double high, const char* what) {
        const std::string path = std::string("envelope_design.") + key;
        if (!d.contains(key))
            throw DataError(source + ": envelope_design: missing \"" + key + "\"");
        const float v = factor_or_value(d[key], path, source);
        // Both bounds are inclusive and are compared after rounding to float, so the value tested
        // is the one that will be stored.
        if (!(v >= low && v <= high)) throw DataError(source + ": " + path + ": " + what);
        return v;
    };
    const double most = std::numeric_limits<float>::max();
    // The smallest normal float as an inclusive lower bound stands for "above 0": it refuses 0 and
    // also values such as 1e-40, which a float holds only with lost digits.
    out.fc = value("fc", std::numeric_limits<float>::min(), most, "must be above 0");
    out.fy = value("fy", std::numeric_limits<float>::min(), most, "must be above 0");
    out.cover = value("cover", 0, most, "must be 0 or more");
    out.limit_angle = value("limit_angle", 0, 90, "must be from 0 to 90 degrees");
    out.mode = 'D';
    if (d.contains("mode")) {
        const json& m = d["mode"];
        // The length is tested before the first character is read, and the cast is needed because
        // isalpha is undefined for negative char values.
        if (!m.is_string() || m.get<std::string>().size() != 1 ||
            !std::isalpha(static_cast<unsigned char>(m.get<std::string>()[0])))
            throw DataError(source +
                            ": envelope_design.mode: one letter was expected (\"D\" designs, "
                            "\"E\" prints the envelopes only)");
        out.mode = m.get<std::string>()[0];
    }
    return out;
}

// Overwrites four bytes in place and does not grow the string, so the caller must have sized it
// beforehand.
void put(std::string& bytes, std::size_t offset, float v, const std::string& display) {
    const MbfBytes b = stored_mbf(v, display);
    std::memcpy(bytes.data() + offset, b.data(), 4);
}

// Records 1 to 32 as the envelope menu writes them: record 1 blank-filled around its four values
// and the mode letter, the combinations, and the integrated cases cleared.
std::string envelope_bytes(const ModelProject& p, const std::string& display) {
    // The loop below writes up to byte (kCombinations + 2) * 24, which is 768 for 30 combinations,
    // so the string has to be at least that long.
    std::string bytes(kEnvelopeCaseFlagsRecord * kRecordBytes, '\0');
    // Without design data record 1 stays as the menu leaves it before they are entered: zeros.
    if (p.design_data) {
        const EnvelopeData& d = *p.design_data;
        // The four values then take bytes 0 to 15 and the mode letter byte 16; bytes 17 to 23 stay
        // blank. The fill must come first or it would wipe them.
        std::memset(bytes.data(), ' ', kRecordBytes);
        const float first[] = {d.fc, d.fy, d.cover, d.limit_angle};
        for (std::size_t k = 0; k < 4; ++k) put(bytes, 4 * k, first[k], display);
        bytes[16] = d.mode;
    }
    // Runs one step past the last combination on purpose: r = 0 starts at byte 24, record 2, and r
    // = kCombinations is the cleared record after the combinations.
    for (int r = 0; r <= kCombinations; ++r) {
        // Records 2..31 from the combinations (zeros past them), record 32 zeros.
        const std::size_t offset = static_cast<std::size_t>(r + 1) * kRecordBytes;
        for (std::size_t k = 0; k < 6; ++k) {
            const bool given =
                r < kCombinations && static_cast<std::size_t>(r) < p.combinations.size();
            put(bytes, offset + 4 * k, given ? p.combinations[static_cast<std::size_t>(r)][k] : 0,
                display);
        }
    }
    return bytes;
}

}  // namespace

void model_project_key_faults(const json& model, std::vector<std::string>& faults) {
    if (!model.is_object()) return;
    if (auto d = model.find("envelope_design"); d != model.end())
        check_known_keys(*d, {"fc", "fy", "cover", "limit_angle", "mode"}, "envelope_design",
                         faults);
    if (auto c = model.find("combinations"); c != model.end() && c->is_array())
        for (std::size_t i = 0; i < c->size(); ++i)
            check_known_keys((*c)[i], {"DEAD", "LIVE", "WIND", "SISM", "TEMP", "EART"}, at(i),
                             faults);
}

ModelProject read_model_project(const json& model, const std::string& source) {
    ModelProject p;
    if (auto d = model.find("envelope_design"); d != model.end())
        p.design_data = design_data(*d, source);
    if (auto c = model.find("combinations"); c != model.end()) {
        if (!c->is_array()) throw DataError(source + ": combinations: a list was expected");
        if (c->size() > static_cast<std::size_t>(kCombinations))
            throw DataError(source + ": combinations: " + std::to_string(c->size()) +
                            " given; ENVELOPE.INF holds " + std::to_string(kCombinations));
        for (std::size_t i = 0; i < c->size(); ++i) {
            const json& comb = (*c)[i];
            if (!comb.is_object())
                throw DataError(source + ": " + at(i) + ": an object of factors was expected");
            // Starts at zeros, so a case without a factor stays 0 and {} gives an empty record
            // that still holds its place. The factor of case k goes to slot k - 1: with case 1 at
            // 1.4 and nothing else the record is {1.4, 0, 0, 0, 0, 0}.
            EnvelopeRecord r{};
            for (int k = 1; k <= kCases; ++k) {
                const char* code = kCaseCodes[static_cast<std::size_t>(k)];
                if (comb.contains(code))
                    r[static_cast<std::size_t>(k - 1)] =
                        factor_or_value(comb[code], at(i) + "." + code, source);
            }
            p.combinations.push_back(r);
        }
    }
    // The subjects are put together as one JSON text because project_settings_from_text takes
    // text; a model with none of them passes "{}".
    json settings = json::object();
    for (const char* key : kSettingsKeys)
        if (model.contains(key)) settings[key] = model[key];
    // Member numbers are checked against the frame once it is known.
    p.settings =
        project_settings_from_text(settings.dump(), std::numeric_limits<int>::max(), source);
    return p;
}

// Call it once the frame is known: it sends the settings through their text form again, now with
// the real member count in place of the int maximum that read_model_project had to use. The
// results are thrown away, as only the exceptions matter.
void check_model_project(const ModelProject& p, int members, UnitSystem units,
                         const std::string& source) {
    (void)project_settings_from_text(project_settings_text(p.settings), members, source);
    (void)second_order_settings(p.settings.second_order, source);
    (void)mass_settings(p.settings.masses, source);
    (void)design_settings(p.settings.design, units, source);
}

void add_project_files(FileSet& set, const Config& cfg, const ModelProject& p) {
    if (p.has_envelope()) {
        const ProjectFile f = envelope_file(cfg);
        set.replace(f, envelope_bytes(p, f.display));
    }
    // The settings of an earlier project are not this one's.
    if (default_settings(p.settings))
        set.remove(settings_file(cfg));
    else
        set.replace(settings_file(cfg), project_settings_text(p.settings));
}

ModelProject stored_project(const Config& cfg, int members) {
    ModelProject p;
    if (holds_data(envelope_file(cfg))) {
        const EnvelopeData d = read_envelope_data(cfg);
        // Record 1 of zeros: the design data were never entered.
        if (d.fc != 0 || d.fy != 0 || d.cover != 0 || d.limit_angle != 0) p.design_data = d;
        // Every place is read, and the loop below drops empty records from the end only. With C1
        // and C3 filled, C2 stays as a record of zeros, so C3 keeps its number.
        p.combinations = read_envelope_records(cfg, kFirstCombinationRecord, kCombinations);
        // Trailing empty records are no combinations.
        while (!p.combinations.empty() && p.combinations.back() == EnvelopeRecord{})
            p.combinations.pop_back();
    }
    p.settings = read_project_settings(cfg, members);
    return p;
}

void add_project_json(const ModelProject& p, json& doc) {
    if (p.design_data) {
        const EnvelopeData& d = *p.design_data;
        // The mode is wrapped in a string because json would store a bare char as a number, which
        // design_data() refuses.
        doc["envelope_design"] = {{"fc", d.fc},
                                  {"fy", d.fy},
                                  {"cover", d.cover},
                                  {"limit_angle", d.limit_angle},
                                  {"mode", std::string(1, d.mode)}};
    }
    if (!p.combinations.empty()) {
        json list = json::array();
        for (const EnvelopeRecord& r : p.combinations) {
            json c = json::object();
            // Zero factors are left out, so an empty place becomes {} and reads back as zeros. The
            // others widen from float to double exactly, and the cast in factor_or_value returns
            // the same float.
            for (int k = 1; k <= kCases; ++k)
                if (r[static_cast<std::size_t>(k - 1)] != 0)
                    c[kCaseCodes[static_cast<std::size_t>(k)]] = r[static_cast<std::size_t>(k - 1)];
            list.push_back(c);
        }
        doc["combinations"] = list;
    }
    // Goes through the text form, the counterpart of the reading, and lifts each subject to the
    // top level of the document.
    const json settings = json::parse(project_settings_text(p.settings));
    for (const char* key : kSettingsKeys)
        if (settings.contains(key)) doc[key] = settings[key];
}

}  // namespace kaldex
