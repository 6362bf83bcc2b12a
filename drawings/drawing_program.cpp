/*
 * Gathers a project's results with its modes, second-order and design data, draws every picture in
 * memory, and then writes either a set of SVG files or one HTML report. write_pictures runs this
 * as a fixed chain: check the output place, read, draw, write. An exception while reading or
 * drawing therefore comes before any write here. drawing_program wraps that chain, sends the notes
 * to stderr and puts one line with the destination on stdout.
 */
#include "drawings/drawing_program.h"

#include <cstdio>
#include <exception>
#include <iostream>

#include "common/errors.h"
#include "common/files.h"
#include "common/output_files.h"
#include "common/program.h"
#include "common/project_files.h"
#include "drawings/aci_design_report.h"
#include "drawings/design_in_units.h"
#include "drawings/drawing_set.h"
#include "drawings/interaction_picture.h"
#include "drawings/modes_section.h"
#include "drawings/project_inputs.h"
#include "drawings/second_order_section.h"

namespace kaldex::drawings {

namespace fs = std::filesystem;

fs::path default_output(const Config& cfg, bool report) {
    return report ? report_file(cfg) : drawings_folder(cfg);
}

namespace {

// The report's head names every analysis whose current results it shows.
ReportHead analyses_in_head(ReportHead head, const nlohmann::json& second_order,
                            const nlohmann::json& modes, const nlohmann::json& aci_design) {
    // Only a JSON object counts as results to show. The same three values later go into the report
    // content, so head and sections agree. An object without "stiffness" reads as "1".
    if (second_order.is_object()) {
        head.analysis += "; second order of the load combinations (stiffness " +
                         second_order.value("stiffness", std::string("1")) + ")";
    }
    if (modes.is_object()) head.analysis += "; natural modes";
    if (aci_design.is_object()) head.analysis += "; design to ACI 318-19";
    return head;
}

}  // namespace

std::vector<fs::path> write_pictures(const Config& cfg, const DrawingRequest& r,
                                     std::ostream& notes) {
    // A given r.out is taken as a folder or as a file, depending on r.report; just one of these
    // two paths is used in a run.
    const fs::path pictures_out = r.out.empty() ? default_output(cfg, false) : r.out;
    const fs::path report_out = r.out.empty() ? default_output(cfg, true) : r.out;
    // A place refused is said before the project is read; everything is read and drawn before
    // the first file is written.
    if (!r.report) check_output_place(cfg, pictures_out);
    if (r.report) check_output_place(cfg, report_out);
    const ProjectInputs in = read_project_inputs(cfg);
    const ProjectResults& p = in.results;
    const nlohmann::json modes = current_modes(cfg, notes);
    // The pictures are drawn for the report too, because report_content takes its figures from
    // them.
    ProjectPictures pictures = project_pictures(p, in.loads, r.units);
    pictures.modes =
        mode_pictures(p.geometry, DrawingUnits{p.units == UnitSystem::metric, r.units}, modes);
    const nlohmann::json second_order = current_second_order(cfg, notes);
    pictures.second_order = second_order_pictures(
        p.geometry, DrawingUnits{p.units == UnitSystem::metric, r.units}, second_order);
    const nlohmann::json aci_design = design_in_units(current_design(cfg, notes), p.units, r.units);
    for (auto& [name, text] : interaction_pictures(aci_design))
        pictures.aci_design.push_back({name, "Interaction diagram", std::move(text)});
    if (p.cases.empty()) {
        notes << "KALDEXDW: no load case is analysed: only the frame"
              << (r.report ? " and the model tables are" : " is") << " written\n";
    }
    std::vector<fs::path> written;
    if (!r.report) {
        // The callback writes into the scratch folder it is handed, not into pictures_out. That is
        // why the returned paths are put together separately below, from the same all() list.
        replace_output_set(cfg, pictures_out, "KALDEXDW", [&](const fs::path& scratch) {
            for (const DrawingFile* f : pictures.all()) {
                OutputFile file(scratch / f->name);
                file.write(f->text);
                file.close();
            }
        });
        for (const DrawingFile* f : pictures.all()) written.push_back(pictures_out / f->name);
    }
    if (r.report) {
        // The content keeps pointers to p and its cases, so `in` has to outlive the html_report
        // call.
        ReportContent content = report_content(
            p, pictures, in.loads, analyses_in_head(in.head, second_order, modes, aci_design),
            design_results(p, in.design));
        content.modes = modes;
        content.second_order = second_order;
        content.aci_design = aci_design;
        const std::string html = html_report(content);
        write_output_file(cfg, report_out, html);
        written.push_back(report_out);
    }
    return written;
}

ProgramName drawing_program(Environment& env, const DrawingRequest& r) {
    const std::vector<fs::path> written = write_pictures(env.config, r, std::cerr);
    if (r.report) {
        // In report mode the report is the sole entry of the list. The temporary path lives until
        // printf returns, which keeps c_str() valid.
        std::printf("KALDEXDW: report written to %s\n",
                    fs::absolute(written.back()).lexically_normal().c_str());
    } else {
        // The list holds the single files, so the folder is worked out again here by the same rule
        // as in write_pictures.
        std::printf("KALDEXDW: %zu drawings written to %s\n", written.size(),
                    fs::absolute(r.out.empty() ? default_output(env.config, false) : r.out)
                        .lexically_normal()
                        .c_str());
    }
    return programs::kNone;
}

}  // namespace kaldex::drawings
