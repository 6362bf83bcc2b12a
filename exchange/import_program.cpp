/*
 * Turns a JSON model or a DXF drawing into the files of a project. Both kinds of source become one
 * in-memory import, which a single routine then checks, completes with derived values and level
 * records, and may renumber. Faults are gathered in stages and refused together as a DataError,
 * and the project's files are written only after the last stage has passed. Control then goes from
 * warnings to the question about existing data, the write as one file set, and the printed
 * summary. The order matters: loads are checked against the source's own joint numbers, so
 * renumbering comes after them, and the numbering map is made from the geometry in its final
 * order.
 */
#include "import_program.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <utility>

#include "common/content_sum.h"
#include "common/errors.h"
#include "common/file_set.h"
#include "common/frame_checks.h"
#include "common/load_cases.h"
#include "common/load_checks.h"
#include "common/project_files.h"
#include "dxf_reader.h"
#include "frame_from_drawing.h"
#include "json_model.h"
#include "level_records.h"
#include "load_conversion.h"
#include "model_file.h"
#include "project_renumbering.h"
#include "stored_values.h"

namespace kaldex {

namespace {

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for a negative char, which
    // a letter outside ASCII can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void say(Environment& env, const std::string& line) {
    env.console.write(line + "\n");
}

// What one import carries from reading to summary. from_drawing or from_json fills it, check
// changes it in place, and fault_line, the numbering map and summary read it.
struct Imported {
    ProjectModel model;
    // Its presence is also what tells the later steps that the source was a drawing.
    std::optional<ImportedFrame> drawing;  // for a DXF: numbering map and summary
    // Copied from the drawing's frame for a DXF. For a JSON model both stay 0 until check measures
    // them.
    int band_before = 0, band_after = 0;
    // Empty unless --renumber was given for a JSON model. Index 0 is unused, since joints count
    // from 1.
    std::vector<int> renumbering;  // a JSON model renumbered: new number of joint j at j
    // These never stop the import: they are printed before the question about replacing the
    // project.
    std::vector<ModelFault> warnings;
    std::string drawing_unit;          // for a DXF: the unit taken and where it came from
    // Without a value, check takes the places from the model's geometry instead.
    std::optional<LoadPlaces> places;  // a DXF: where its side file's loads name their places
    std::vector<std::string> notes;    // what the conversion of the flat loads did
};

// Gives the $INSUNITS code for a --units word, so that an option and a drawing's header go through
// the same scale functions. The match is exact, so "mm" gives 4 while "MM" is refused.
int insunits_of(const std::string& units, const std::string& source) {
    static const std::pair<const char*, int> kUnits[] = {
        {"m", 6}, {"cm", 5}, {"mm", 4}, {"ft", 2}, {"in", 1}};
    for (auto [name, code] : kUnits)
        if (units == name) return code;
    throw DataError(source + ": --units takes m, cm, mm, ft or in, not " + units);
}

// Builds the model from the drawing, then lays the side file's values over it if there is one.
// Joints, members and sections come from the drawing in either case.
Imported from_drawing(const Config& cfg, const ImportRequest& rq) {
    const std::string source = rq.model.filename().string();
    Drawing d = read_dxf(rq.model);
    // --units overrides the header. The scale, the default tolerance and the unit name below all
    // follow this one code.
    int insunits = rq.units.empty() ? d.insunits : insunits_of(rq.units, source);
    DrawingSettings s;
    s.scale = drawing_scale(insunits, cfg.metric(), source);
    // The tolerance is in drawing units, not project units: without an option it is whatever 1 mm
    // comes to in the drawing's unit, for example 0.001 in a drawing in metres.
    s.tolerance = rq.tolerance.value_or(millimetre_in_drawing_units(insunits));
    s.split = rq.split;
    Imported out;
    out.drawing = frame_from_drawing(d, s, source);
    // Uses the drawing's own code, not the one taken, because the warning below quotes what the
    // file says.
    const std::string code = "$INSUNITS " + std::to_string(d.insunits);
    if (rq.units.empty()) {
        out.drawing_unit =
            (d.insunits == 0 ? "no $INSUNITS" : code) + ": " + drawing_unit_name(insunits);
    } else {
        // A header without a unit contradicts nothing, so only a nonzero code that differs warns.
        // With --units m on a drawing whose code is 4, insunits is 6 and the warning names both
        // units.
        out.drawing_unit = "--units " + rq.units + ": " + drawing_unit_name(insunits);
        // The drawing says otherwise: a frame a thousand times too large is no typing slip.
        if (d.insunits != 0 && d.insunits != insunits) {
            const std::string said = drawing_unit_name(d.insunits);
            out.warnings.push_back({"", "--units " + rq.units + " takes the drawing in " +
                                            drawing_unit_name(insunits) + ", but its " + code +
                                            " says " + (said.empty() ? "another unit" : said)});
        }
    }
    out.band_before = out.drawing->band_before;
    out.band_after = out.drawing->band_after;
    // Without a side file the units are the project's own, so the unit check in check passes. A
    // side file's units replace them below and can be refused there.
    out.model.units = cfg.units();
    Geometry& g = out.model.geometry;
    g = out.drawing->geometry;
    // A name for the frame when no side file gives one: the file name without its extension, cut
    // to the length allowed.
    g.name = std::filesystem::path(source).stem().string().substr(0, kMaxNameLength);
    if (rq.side_model) {
        // The side file carries what a drawing cannot: names, material, loads.
        std::string side = rq.side_model->filename().string();
        ProjectModel extra = side_model_from_json(read_model_file(*rq.side_model), side);
        g.name = extra.geometry.name;
        g.date = extra.geometry.date;
        g.e = extra.geometry.e;
        g.alpha = extra.geometry.alpha;
        out.model.cases = extra.cases;
        out.model.flat_loads = extra.flat_loads;
        out.model.project = extra.project;
        out.model.units = extra.units;
    }
    // The side file names joints and members by the drawing's own coordinates and layers.
    LoadPlaces places;
    places.joints = out.drawing->joint_places;
    // Section numbers count from 1 and section_layers from 0, so a member with section 3 takes its
    // layer from index 2. The list has one entry for each member, in member order.
    for (const Member& mb : g.members)
        places.member_layers.push_back(
            out.drawing->section_layers[static_cast<std::size_t>(mb.section - 1)]);
    // Joint places are kept in drawing coordinates, so the tolerance goes with them unscaled.
    places.tolerance = s.tolerance;
    out.places = std::move(places);
    return out;
}

Imported from_json(const ImportRequest& rq) {
    Imported out;
    out.model = model_from_json(read_model_file(rq.model), rq.model.filename().string());
    return out;
}

// The index N of a path that starts with "LIST[N]", and what follows it.
std::optional<std::pair<std::size_t, std::string>> indexed(const std::string& path,
                                                           const std::string& list) {
    // For "members[12].section" and the list "members", the bracket closes at position 10, the two
    // digits from position 8 give 12, and ".section" is left over. The "[" in the prefix keeps a
    // longer list name that begins the same way from matching.
    if (path.rfind(list + "[", 0) != 0) return std::nullopt;
    const std::size_t close = path.find(']', list.size());
    if (close == std::string::npos) return std::nullopt;
    return std::pair{std::stoul(path.substr(list.size() + 1, close - list.size() - 1)),
                     path.substr(close + 1)};
}

// A fault in the terms of its source: a drawing's user knows its lines and layers, not the
// lists of the model built from them.
std::string fault_line(const ModelFault& f, const Imported& im) {
    // A JSON model's user knows the model's lists, so the path stays as it is.
    if (!im.drawing) return f.line();
    const ImportedFrame& d = *im.drawing;
    // The path itself is the fallback when it names none of the three lists, or an index beyond
    // what the drawing gave.
    std::string place = f.path;
    if (auto m = indexed(f.path, "members"); m && m->first < d.member_handles.size())
        place = "line " + d.member_handles[m->first] + m->second;
    else if (auto t = indexed(f.path, "sections"); t && t->first < d.section_layers.size())
        place = "layer " + d.section_layers[t->first];
    else if (auto j = indexed(f.path, "joints"); j && j->first < d.joint_places.size()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "joint at (%.6g, %.6g)", d.joint_places[j->first].first,
                      d.joint_places[j->first].second);
        place = buf;
    }
    return place.empty() ? f.text : place + ": " + f.text;
}

// Every fault at once, up to kFaultsShown of them, each with its place, on the one line a refusal
// has: a model is mended in one pass, not one fault a run.
constexpr std::size_t kFaultsShown = 20;

[[noreturn]] void refuse(const std::string& source, const Imported& im,
                         const std::vector<ModelFault>& faults) {
    // Puts the faults on one line parted by "; ". With 23 faults the first 20 are written out and
    // the line ends in "(and 3 more)".
    std::string line = source + ": ";
    for (std::size_t k = 0; k < faults.size() && k < kFaultsShown; ++k)
        line += (k ? "; " : "") + fault_line(faults[k], im);
    if (faults.size() > kFaultsShown)
        line += " (and " + std::to_string(faults.size() - kFaultsShown) + " more)";
    throw DataError(line);
}

// Checks in stages, each relying on the one before: units, entered values, loads, bandwidth, then
// the derived frame. A stage that finds faults throws, so the next starts with an empty list. It
// also changes the model: flat loads are merged into the cases, level records are added and joints
// may be renumbered.
void check(Imported& im, const Config& cfg, const ImportRequest& rq, bool from_dxf) {
    const std::string source = rq.model.filename().string();
    ProjectModel& m = im.model;
    if (m.units != cfg.units())
        throw DataError(source + ": units: the model is " +
                        (m.units == UnitSystem::metric ? "metric" : "english") + ", the project " +
                        (cfg.metric() ? "metric" : "english") + " (its KALDEX.INF decides)");
    // The entered values are tested before derive runs, so that it works only on values that have
    // passed.
    std::vector<ModelFault> faults = entry_faults(m.geometry);
    // A drawing gives no modulus: it is entered afterwards with the modification screens.
    if (from_dxf && !rq.side_model)
        std::erase_if(faults, [](const ModelFault& f) { return f.path == "modulus"; });
    // What the stored geometry would make of the values, named here rather than on its file.
    for (const ModelFault& f : stored_value_faults(m.geometry, cfg)) faults.push_back(f);
    if (!faults.empty()) refuse(source, im, faults);
    // The loads against the frame as the model numbers it, so that a joint load names the
    // joint the model gives (and renumbering meets only joints that exist).
    derive(m.geometry, cfg);
    // Merges the flat loads into the cases before the loop below, so they go through the same load
    // checks as loads given case by case. Faults found here are refused together with those of the
    // loop.
    LoadsAdded flat =
        add_model_loads(m, m.flat_loads, im.places ? *im.places : model_places(m.geometry));
    faults.insert(faults.end(), flat.faults.begin(), flat.faults.end());
    im.notes = std::move(flat.notes);
    for (int c = 1; c <= kCases; ++c) {
        const auto& lf = m.cases[static_cast<std::size_t>(c)];
        if (!lf) continue;
        const std::string path = std::string("loads.") + kCaseCodes[c];
        // The temperature case takes no level records, so its loads are checked as they stand.
        if (c == kTemperatureCase) {
            for (const ModelFault& f : load_faults(m.geometry, c, *lf, path)) faults.push_back(f);
            continue;
        }
        LevelRecords level = with_level_records(m.geometry, *lf, path);
        // The other load checks need the completed records, so a case whose level records failed
        // is left out of them, while the remaining cases are still examined.
        if (!level.faults.empty()) {
            faults.insert(faults.end(), level.faults.begin(), level.faults.end());
            continue;
        }
        // The check runs on the file with level records, whose entries need not match the model's,
        // so each fault is passed through in_the_model before it is reported.
        for (const ModelFault& f : load_faults(m.geometry, c, level.file, path))
            faults.push_back(in_the_model(f, level, path));
        // From here on the case holds the level records too, and this is the form write_project
        // stores.
        m.cases[static_cast<std::size_t>(c)] = std::move(level.file);
    }
    if (!faults.empty()) refuse(source, im, faults);
    if (!from_dxf) {
        // Only a JSON model is measured and renumbered here, as a drawing's joints were already
        // numbered for a narrow band when its frame was built. The first figure must be taken
        // before renumber_project changes the members.
        im.band_before = half_bandwidth(m.geometry.members);
        if (rq.renumber) {
            im.renumbering = band_reducing_numbers_of(m.geometry);
            // Works on the whole project model, not the geometry alone, because loads name joints
            // by number as well.
            renumber_project(m, im.renumbering);
        }
        im.band_after = half_bandwidth(m.geometry.members);
        if (im.band_after > half_bandwidth_for(kMaxJointDifference))
            throw DataError(source + ": members: the joint numbering gives a half-bandwidth of " +
                            std::to_string(im.band_after) + " (the suite takes at most 99)" +
                            (rq.renumber ? " even after renumbering"
                                         : "; --renumber numbers the joints for a narrow band"));
    } else if (im.band_after > half_bandwidth_for(kMaxJointDifference)) {
        throw DataError(source +
                        ": the frame's narrowest numbering found gives a half-bandwidth of " +
                        std::to_string(im.band_after) + " (the suite takes at most 99)");
    }
    // Derived again because renumbering may have changed the joint order since the first call, and
    // frame_faults has to judge the geometry in the form that is written.
    derive(m.geometry, cfg);
    faults = frame_faults(m.geometry);
    if (!faults.empty()) refuse(source, im, faults);
    for (const ModelFault& w : weak_member_warnings(m.geometry)) im.warnings.push_back(w);
    check_model_project(m.project, m.geometry.nm(), m.units, source);
}

// A geometry file with content or a single load file with content is enough. Other project files
// are not looked at, so they alone raise no question.
bool project_holds_data(const Config& cfg) {
    if (!empty_or_missing(geometry_file(cfg))) return true;
    for (int c = 1; c <= kCases; ++c)
        if (!empty_or_missing(load_file(cfg, c))) return true;
    return false;
}

bool confirmed(Environment& env) {
    env.console.write("The project on drive " + std::string(1, env.config.drive) +
                      ": holds a frame or loads. Replace them (Y/N) : ");
    // The prompt ends without a newline, so it is flushed before the wait for a key.
    env.console.flush();
    for (;;) {
        // Keys other than Y and N in either case are passed over without an echo, and the loop
        // reads on.
        int k = env.console.read_key();
        if (k == 'Y' || k == 'y' || k == 'N' || k == 'n') {
            env.console.write(std::string(1, static_cast<char>(std::toupper(k))) + "\n");
            return k == 'Y' || k == 'y';
        }
    }
}

// The whole project as one set: a stop leaves the old project or the new one. The numbering map
// goes with it, or an earlier import's goes, whose numbers are not this frame's.
void write_project(const Config& cfg, const ProjectModel& m,
                   const std::optional<std::string>& numbering) {
    // Replacements, emptied files and removals are gathered in the set, and commit at the end
    // makes them take effect together.
    FileSet set(cfg);
    const ProjectFile map = local_file(cfg, kNumberingMapName);
    if (numbering)
        set.replace(map, *numbering);
    else
        set.remove(map);
    set.replace(geometry_file(cfg), geometry_text(m.geometry));
    for (int c = 1; c <= kCases; ++c) {
        const auto& lf = m.cases[static_cast<std::size_t>(c)];
        bool temperature = c == kTemperatureCase;
        if (lf) {
            LoadFileWriter w(load_file(cfg, c));
            w.append(load_file_text(*lf, temperature));
            w.close_into(set);
            // The point file is made from the members the case loads, so it is replaced with the
            // load file and the two stay in step.
            set.replace(point_file(cfg, c), point_file_text(loaded_members(*lf)));
        } else {
            // A case the model lacks has its files emptied, or the old frame's loads would stay in
            // the project beside the new geometry.
            set.empty(load_file(cfg, c));
            set.empty(point_file(cfg, c));
        }
        // Emptied for every case, loaded or not, since what they hold belongs to the frame being
        // replaced.
        set.empty(empo_file(cfg, c));
        set.empty(solu_file(cfg, c));
    }
    set.remove(band_factor_file(cfg));
    set.empty(equation_table_file(cfg));
    set.remove(equiv_file(cfg));  // the station loads of the old frame
    add_project_files(set, cfg, m.project);
    set.commit();
}

// The map's second line: the sum of the geometry it numbers, so that a reader (the export's
// source_ids) tells a map of this frame from one KALDEXGM has since made stale.
std::string geometry_sum_line(const Geometry& g) {
    // The sum is taken over geometry_text, the same text write_project stores, so it can be
    // compared with the stored geometry. The line needs 14 characters of label, 16 hex digits, a
    // newline and the closing zero: 32 of the 40.
    char line[40];
    std::snprintf(line, sizeof line, "Geometry sum: %016" PRIx64 "\n",
                  content_sum(geometry_text(g)));
    return line;
}

// Which joint of the model each project joint is, when the import renumbered them.
std::string renumbering_map(const std::string& source, const Geometry& g,
                            const std::vector<int>& number) {
    // Turns the numbering round, from new number by model joint to model joint by new number. If
    // joints 1, 2, 3 became 3, 1, 2, the list reads 2, 3, 1: project joint 1 was joint 2 in the
    // model. Each new number must occur once and lie within the list.
    std::vector<int> model_joint(number.size(), 0);
    for (std::size_t j = 1; j < number.size(); ++j)
        model_joint[static_cast<std::size_t>(number[j])] = static_cast<int>(j);
    std::string t = "Joints of the project renumbered from " + source + "\n" +
                    geometry_sum_line(g) + "JOINT  IN THE MODEL\n";
    char buf[64];
    for (std::size_t j = 1; j < model_joint.size(); ++j) {
        std::snprintf(buf, sizeof buf, "%5zu  %5d\n", j, model_joint[j]);
        t += buf;
    }
    return t;
}

// Ties each joint number to its drawing coordinates and each member number to the handle of its
// line. Both lists are stored from 0 and printed from 1.
std::string numbering_map(const std::string& source, const Geometry& g, const ImportedFrame& f) {
    std::string t = "Numbering of the frame imported from " + source + "\n" + geometry_sum_line(g);
    t += "JOINT  X (drawing)        Y (drawing)\n";
    char buf[128];
    for (std::size_t j = 0; j < f.joint_places.size(); ++j) {
        std::snprintf(buf, sizeof buf, "%5zu  %-17.10g  %-17.10g\n", j + 1, f.joint_places[j].first,
                      f.joint_places[j].second);
        t += buf;
    }
    t += "MEMBER  HANDLE\n";
    for (std::size_t m = 0; m < f.member_handles.size(); ++m) {
        std::snprintf(buf, sizeof buf, "%6zu  %s\n", m + 1, f.member_handles[m].c_str());
        t += buf;
    }
    return t;
}

void summary(Environment& env, const Imported& im, const ImportRequest& rq) {
    const Geometry& g = im.model.geometry;
    // Counts the cases after check has merged the flat loads, so a case made only of those is
    // included.
    int loaded = 0;
    for (const auto& lf : im.model.cases) loaded += lf ? 1 : 0;
    say(env, "Imported " + rq.model.filename().string() + ": " + std::to_string(g.nj()) +
                 " joints, " + std::to_string(g.nm()) + " members, " +
                 std::to_string(g.nrs() + g.nos()) + " sections, " + std::to_string(g.nr()) +
                 " supports, " + std::to_string(loaded) + " load cases");
    // Gives one figure when the bandwidth did not change, otherwise both, as in "12 as numbered, 7
    // renumbered".
    say(env, "Half-bandwidth: " + std::to_string(im.band_before) +
                 (im.band_after != im.band_before
                      ? " as numbered, " + std::to_string(im.band_after) + " renumbered"
                      : ""));
    if (im.drawing) {
        int ignored = 0;
        std::string kinds;
        // Adds up the total and builds the list in one pass: 3 and 2 entities of two kinds give 5,
        // followed by both kinds in brackets.
        for (const auto& [what, n] : im.drawing->ignored) {
            ignored += n;
            kinds += (kinds.empty() ? "" : ", ") + std::to_string(n) + " " + what;
        }
        say(env, "Drawing unit: " + im.drawing_unit);
        const ImportedFrame& f = *im.drawing;
        if (f.split_at_ends > 0)
            say(env,
                "Lines split where another line ends on them: " + std::to_string(f.split_at_ends));
        if (f.crossings > 0)
            say(env, "Crossings: " + std::to_string(f.crossings) +
                         (rq.split ? " joined" : " left unconnected (--split joins them)"));
        say(env, "Ignored entities: " + std::to_string(ignored) +
                     (kinds.empty() ? "" : " (" + kinds + ")"));
        say(env, std::string("Numbering map: ") + kNumberingMapName);
        // Without a side file the model has neither modulus nor loads, which is also why check
        // lets a missing modulus pass for such a drawing.
        if (!rq.side_model)
            say(env, "The modulus and the loads are still to be entered (KALDEXGM, KALDEXLI)");
    }
    for (const std::string& note : im.notes) say(env, note);
    const ModelProject& p = im.model.project;
    if (p.has_envelope())
        say(env, "Design data and " + std::to_string(p.combinations.size()) + " combinations in " +
                     envelope_file(env.config).display + " (none integrated yet)");
    if (!default_settings(p.settings)) say(env, "Settings: " + settings_file(env.config).display);
}

}  // namespace

// Runs the import from file to project. A source that cannot be taken ends in a DataError before
// anything is written, while a refusal at the prompt is a normal end with the old project
// untouched.
ProgramName model_import(Environment& env, const ImportRequest& rq) {
    // Lower case, so that "FRAME.DXF" is taken as a drawing too.
    std::string ext = lower(rq.model.extension().string());
    bool dxf = ext == ".dxf";
    if (!dxf && ext != ".json")
        throw DataError(rq.model.filename().string() + ": a model is a .json or a .dxf file");
    Imported im = dxf ? from_drawing(env.config, rq) : from_json(rq);
    check(im, env.config, rq, dxf);
    for (const ModelFault& w : im.warnings) say(env, "Warning: " + fault_line(w, im));
    // The question is asked only when there is something to lose and --force was not given: the
    // tests stop at the first that settles it.
    if (project_holds_data(env.config) && !rq.force && !confirmed(env)) {
        say(env, "Nothing was written.");
        return programs::kNone;
    }
    // Left without a value, it makes write_project remove the map of an earlier import.
    std::optional<std::string> numbering;
    if (im.drawing)
        numbering = numbering_map(rq.model.filename().string(), im.model.geometry, *im.drawing);
    else if (im.band_after != im.band_before)
        numbering =
            renumbering_map(rq.model.filename().string(), im.model.geometry, im.renumbering);
    write_project(env.config, im.model, numbering);
    summary(env, im, rq);
    return programs::kNone;
}

}  // namespace kaldex
