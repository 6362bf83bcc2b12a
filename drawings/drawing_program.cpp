#include "drawings/drawing_program.h"

#include <cstdio>
#include <exception>

#include "common/errors.h"
#include "common/files.h"
#include "common/output_files.h"
#include "common/program.h"
#include "common/project_files.h"
#include "drawings/drawing_set.h"

namespace kaldex::drawings {

namespace fs = std::filesystem;

fs::path default_output(const Config& cfg, bool report) {
    return report ? report_file(cfg) : drawings_folder(cfg);
}

namespace {

CaseLoadFiles read_case_loads(const Config& cfg, const ProjectResults& p) {
    CaseLoadFiles out;
    for (const CaseResults& c : p.cases) {
        out[static_cast<std::size_t>(c.case_index)] =
            read_load_file(load_file(cfg, c.case_index), c.case_index == kTemperatureCase,
                           p.geometry.nj(), p.geometry.nm());
    }
    return out;
}

}  // namespace

std::vector<fs::path> write_pictures(const Config& cfg, const DrawingRequest& r) {
    const fs::path pictures_out = r.out.empty() || r.both ? default_output(cfg, false) : r.out;
    const fs::path report_out = r.out.empty() ? default_output(cfg, true) : r.out;
    // A place refused is said before the project is read; everything is read and drawn before
    // the first file is written.
    if (!r.report || r.both) check_output_place(cfg, pictures_out);
    if (r.report || r.both) check_output_place(cfg, report_out);
    const ProjectResults p = read_project_results(cfg);
    const ProjectPictures pictures = project_pictures(p, read_case_loads(cfg, p));
    std::vector<fs::path> written;
    if (!r.report || r.both) {
        replace_output_set(cfg, pictures_out, "KALDEXDW", [&](const fs::path& scratch) {
            for (const DrawingFile* f : pictures.all()) {
                OutputFile file(scratch / f->name);
                file.write(f->text);
                file.close();
            }
        });
        for (const DrawingFile* f : pictures.all()) written.push_back(pictures_out / f->name);
    }
    if (r.report || r.both) {
        const ProjectFile printer = printer_file(cfg);
        std::string design;
        if (!empty_or_missing(printer)) design = last_design_report(read_file(printer));
        const std::string html = html_report(report_content(p, pictures, design, "PRINTER.TXT"));
        write_output_file(cfg, report_out, html);
        written.push_back(report_out);
    }
    return written;
}

ProgramName drawing_program(Environment& env, const DrawingRequest& r) {
    const std::vector<fs::path> written = write_pictures(env.config, r);
    if (r.report) {
        std::printf("KALDEXDW: report written to %s\n",
                    fs::absolute(written.back()).lexically_normal().c_str());
    } else {
        std::printf("KALDEXDW: %zu drawings written to %s\n", written.size(),
                    fs::absolute(r.out.empty() ? default_output(env.config, false) : r.out)
                        .lexically_normal()
                        .c_str());
    }
    return programs::kNone;
}

}  // namespace kaldex::drawings
