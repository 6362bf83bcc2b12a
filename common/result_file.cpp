/*
 * Stores an analysis result together with a fingerprint of its inputs and later decides whether
 * that result still holds. Saving puts the fingerprint into the document under "inputs"; reading
 * compares it with a fresh one and hands out the body only when no difference is found. The fresh
 * fingerprint comes either from the caller or from the files the document itself lists. Both
 * routes end in the same comparison, so a change to how a sum or name is formed makes stored
 * results stale.
 */
#include "result_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "content_sum.h"
#include "envelope_files.h"
#include "errors.h"
#include "file_set.h"
#include "load_cases.h"
#include "project_files.h"

namespace kaldex {

namespace {

// A result document is far smaller: the largest (the second-order stations of 30 combinations
// on the largest frame) stays within a few tens of megabytes.
constexpr std::uintmax_t kResultFileLimit = 512u << 20;

// The buffer holds 16 digits and the terminating zero. Leading zeros are kept, so 255 becomes
// 00000000000000ff, and first_change can compare sums as plain text.
std::string hex(std::uint64_t sum) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(sum));
    return text;
}

nlohmann::json fingerprint_json(const InputFingerprint& inputs) {
    nlohmann::json out = nlohmann::json::array();
    for (const InputFile& f : inputs) {
        out.push_back({{"file", f.name},
                       {"present", f.present},
                       {"length", f.contents.size},
                       {"sum", hex(f.contents.sum)}});
    }
    return out;
}

// The first difference between the stored fingerprint and the inputs now, or "" when none.
std::string first_change(const nlohmann::json& stored, const InputFingerprint& now) {
    if (!stored.is_array()) return "its record of inputs is missing";
    for (const InputFile& f : now) {
        // Should a name be listed twice, the last entry is the one compared.
        const nlohmann::json* entry = nullptr;
        for (const nlohmann::json& e : stored) {
            if (e.is_object() && e.value("file", "") == f.name) entry = &e;
        }
        if (entry == nullptr) return f.name + " was not among its inputs";
        const bool present = entry->value("present", false);
        if (present != f.present) return f.name + (f.present ? " was added" : " was removed");
        if (entry->value("length", std::uintmax_t{0}) != f.contents.size ||
            entry->value("sum", std::string()) != hex(f.contents.sum)) {
            return f.name + " changed";
        }
    }
    // By now every present input has matched an entry, so with distinct names a difference in
    // count means the stored list holds a file that is no longer among the inputs.
    if (stored.size() != now.size()) return "its inputs are not those of this analysis";
    return {};
}

// What of an input the analyses depend on. ENVELOPE.INF's last record only says which cases the
// load integration took in (the envelope report's business): integrating the loads must not
// make a second order or a design stale, so the fingerprint stops before it.
std::string_view fingerprinted_part(const ProjectFile& f, std::string_view contents) {
    // Records count from 1, so the cut falls after record kEnvelopeCaseFlagsRecord - 1, at 24
    // bytes a record. A file shorter than that is taken whole. The fingerprint's length is that of
    // the part kept, not of the file on disk.
    if (f.path.filename() != "ENVELOPE.INF") return contents;
    constexpr std::size_t kRecordLength = 24;
    return contents.substr(
        0, std::min(contents.size(), (kEnvelopeCaseFlagsRecord - 1) * kRecordLength));
}

}  // namespace

// The order matters to the user: first_change walks this list and reports the first difference, so
// a changed geometry is named before a changed load file.
std::vector<ProjectFile> analysis_inputs(const Config& cfg) {
    std::vector<ProjectFile> files{geometry_file(cfg)};
    for (int c = 1; c <= kCases; ++c) {
        files.push_back(load_file(cfg, c));
        files.push_back(point_file(cfg, c));
    }
    files.push_back(envelope_file(cfg));
    files.push_back(settings_file(cfg));
    return files;
}

InputFingerprint input_fingerprint(const std::vector<ProjectFile>& files) {
    InputFingerprint out;
    out.reserve(files.size());
    for (const ProjectFile& f : files) {
        // A missing file keeps length and sum zero on both sides of a comparison; the `present`
        // flag is what tells it from an empty one.
        InputFile entry{f.display, false, {}};
        struct stat st {};
        if (::stat(f.path.c_str(), &st) == 0) {
            entry.present = true;
            // The view points into the temporary string from read_file, which lives until the end
            // of this statement. Keeping the view in a variable of its own would leave it
            // dangling.
            entry.contents = saved_contents(fingerprinted_part(f, read_file(f)));
        }
        out.push_back(std::move(entry));
    }
    return out;
}

void save_result(const Config& cfg, const ProjectFile& file, const nlohmann::json& body,
                 const InputFingerprint& inputs) {
    nlohmann::json doc = body;
    // Replaces any "inputs" member of the body, so an analysis must not use that name for its own
    // data; read_result takes it out again.
    doc["inputs"] = fingerprint_json(inputs);
    FileSet set(cfg);
    set.replace(file, doc.dump() + "\n");
    set.commit();
}

namespace {

// The file a fingerprint names: "B:NAME" on a drive, "NAME" in the project root.
ProjectFile named_file(const Config& cfg, const std::string& name) {
    // "B:GEOMETRY.DAT" gives drive B and the name GEOMETRY.DAT. The drive is set on a copy, so the
    // caller's configuration keeps its own.
    const std::size_t colon = name.find(':');
    if (colon == std::string::npos) return local_file(cfg, name);
    Config on_drive = cfg;
    on_drive.drive = name.front();
    return project_file(on_drive, name.substr(colon + 1));
}

}  // namespace

// This first pass only collects file names and reports no fault of the document. If it is missing,
// too large or unreadable as JSON, the list stays empty and the other overload, which reads the
// file again, gives the verdict.
StoredResult read_result(const Config& cfg, const ProjectFile& file) {
    std::vector<ProjectFile> inputs;
    struct stat st {};
    if (::stat(file.path.c_str(), &st) == 0 && st.st_size > 0 &&
        static_cast<std::uintmax_t>(st.st_size) <= kResultFileLimit) {
        const nlohmann::json doc = nlohmann::json::parse(read_file(file), nullptr, false);
        if (doc.is_object() && doc.contains("inputs") && doc["inputs"].is_array()) {
            for (const nlohmann::json& e : doc["inputs"]) {
                const std::string name = e.is_object() ? e.value("file", "") : "";
                // Names with a slash or ".." are never turned into paths. Skipping one leaves the
                // fresh fingerprint shorter than the stored list, so the result is judged stale.
                if (name.empty() || name.find('/') != std::string::npos ||
                    name.find("..") != std::string::npos) {
                    continue;
                }
                inputs.push_back(named_file(cfg, name));
            }
        }
    }
    return read_result(file, input_fingerprint(inputs));
}

StoredResult read_result(const ProjectFile& file, const InputFingerprint& now) {
    struct stat st {};
    if (::stat(file.path.c_str(), &st) != 0 || st.st_size == 0) return {};
    if (static_cast<std::uintmax_t>(st.st_size) > kResultFileLimit) {
        throw DataError(file.display + ": file too large (" + std::to_string(st.st_size) +
                        " bytes; at most " + std::to_string(kResultFileLimit) + ")");
    }
    const std::string text = read_file(file);
    check_derived(file.path, file.display, text);
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw DataError(file.display + ": damaged (not a result document)");
    }
    StoredResult r;
    // A document without "inputs" passes a null here, which first_change reports as a missing
    // record: the result is stale, not damaged.
    r.why = first_change(doc.contains("inputs") ? doc["inputs"] : nlohmann::json(), now);
    if (!r.why.empty()) {
        r.state = ResultState::stale;
        return r;
    }
    doc.erase("inputs");
    r.state = ResultState::current;
    r.body = std::move(doc);
    return r;
}

nlohmann::json current_result(std::string_view reader, const ProjectFile& file,
                              const InputFingerprint& now, const ResultUse& use,
                              std::ostream& notes) {
    StoredResult r = read_result(file, now);
    if (r.state == ResultState::stale) {
        notes << reader << ": " << use.what << " left out: " << file.display << " is stale ("
              << r.why << "); run " << use.rerun << " again\n";
    }
    // Missing and stale both give a null value, which differs from an empty object, the body of a
    // current result with no members.
    return r.state == ResultState::current ? std::move(r.body) : nlohmann::json();
}

}  // namespace kaldex
