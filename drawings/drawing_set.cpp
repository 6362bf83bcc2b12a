/*
 * Turns project results into named SVG texts held in memory, and arranges those texts as the
 * content of a report. project_pictures draws the frame, then each analysed case, then the
 * envelopes if there are usable combinations. It leaves the modes, second-order and design lists
 * empty; the caller fills them before asking for all(). report_content draws nothing itself: it
 * pairs cases, figures and equilibrium checks by position, so the pictures must have been made
 * from the same results.
 */
#include "drawings/drawing_set.h"

#include "common/load_cases.h"
#include "drawings/pictures.h"
#include "post/project_stations.h"

namespace kaldex::drawings {

// The pointers lead into this object, so they hold only while it lives and its lists are not
// changed. Fill the lists first, then call this.
std::vector<const DrawingFile*> ProjectPictures::all() const {
    std::vector<const DrawingFile*> out = {&frame};
    for (const DrawingFile& f : modes) out.push_back(&f);
    for (const DrawingFile& f : second_order) out.push_back(&f);
    for (const DrawingFile& f : aci_design) out.push_back(&f);
    for (const auto& c : cases) {
        for (const DrawingFile& f : c) out.push_back(&f);
    }
    for (const DrawingFile& f : envelopes) out.push_back(&f);
    return out;
}

ProjectPictures project_pictures(const ProjectResults& p, const CaseLoadFiles& loads,
                                 UnitChoice choice) {
    const Geometry& g = p.geometry;
    const DrawingUnits u{p.units == UnitSystem::metric, choice};
    ProjectPictures out;
    out.units = choice;
    out.frame = {"frame.svg", "The frame", frame_picture(g, u)};
    for (const CaseResults& c : p.cases) {
        // Codes, captions and loads go by case_index, whereas out.cases goes by position in
        // p.cases. If the second analysed case has case_index 3, it takes kCaseCodes[3] and
        // loads[3] but lands in out.cases[1].
        const std::string code = kCaseCodes[c.case_index];
        const std::string caption = case_caption(c.case_index);
        // Worked out once per case and shared by the deflected shape and the three diagrams.
        const FrameStations st = post::case_stations(p, c);
        std::vector<DrawingFile> files;
        const auto& lf = loads[static_cast<std::size_t>(c.case_index)];
        // A case without load data gets no loads picture, so a case has five files or six; don't
        // rely on a fixed position within the list.
        if (lf) {
            files.push_back({"loads-" + code + ".svg", "Loads - " + caption,
                             loads_picture(g, u, c.case_index, *lf)});
        }
        files.push_back({"deflected-" + code + ".svg", "Deflected shape - " + caption,
                         deflection_picture(g, u, c.case_index, st)});
        const std::pair<Diagram, const char*> diagrams[] = {{Diagram::moment, "Bending moments"},
                                                            {Diagram::shear, "Shear forces"},
                                                            {Diagram::axial, "Axial forces"}};
        for (const auto& [d, title] : diagrams) {
            files.push_back({std::string(diagram_word(d)) + "-" + code + ".svg",
                             std::string(title) + " - " + caption,
                             diagram_picture(g, u, c.case_index, d, st)});
        }
        files.push_back({"reactions-" + code + ".svg", "Support reactions - " + caption,
                         reactions_picture(g, u, c.case_index, c.results)});
        out.cases.push_back(std::move(files));
    }
    out.equilibrium = post::equilibrium_checks(p);
    out.combinations = post::usable_combinations(p);
    if (!out.combinations.empty()) {
        std::vector<int> numbers;
        // The numbers follow the order of out.combinations, the same list combined_stations gets,
        // so that a governing value can be traced to its combination.
        for (const Combination& c : out.combinations) numbers.push_back(c.number);
        std::vector<std::vector<post::EnvelopeStation>> env;
        for (const post::CombinedMember& cm : post::combined_stations(p, out.combinations)) {
            env.push_back(post::member_envelope(cm.by_combination, numbers));
            // A copy is kept for the report, because env ends with this block.
            out.envelope_members.push_back({env.back()});
        }
        out.envelopes.push_back({"envelope-moment.svg", "Envelope of bending moments",
                                 envelope_picture(g, u, Diagram::moment, env)});
        out.envelopes.push_back({"envelope-shear.svg", "Envelope of shear forces",
                                 envelope_picture(g, u, Diagram::shear, env)});
    }
    return out;
}

ReportContent report_content(const ProjectResults& p, const ProjectPictures& pictures,
                             const CaseLoadFiles& loads, ReportHead head, DesignResults design) {
    ReportContent c;
    // The content points to p and, below, to its cases, so p must outlive it and its case list
    // must not be resized meanwhile.
    c.project = &p;
    c.units = DrawingUnits{p.units == UnitSystem::metric, pictures.units};
    c.frame = {pictures.frame.caption, pictures.frame.text};
    for (std::size_t i = 0; i < p.cases.size(); ++i) {
        CaseSection cs;
        cs.results = &p.cases[i];
        // The index is not checked: pictures.cases and pictures.equilibrium need an entry for
        // every case of p.
        for (const DrawingFile& f : pictures.cases[i]) cs.figures.push_back({f.caption, f.text});
        cs.equilibrium = pictures.equilibrium[i];
        c.cases.push_back(std::move(cs));
    }
    c.combinations = pictures.combinations;
    for (const DrawingFile& f : pictures.envelopes)
        c.envelope_figures.push_back({f.caption, f.text});
    c.envelopes = pictures.envelope_members;
    c.head = std::move(head);
    c.loads = loads;
    c.design = std::move(design);
    return c;
}

}  // namespace kaldex::drawings
