#include "drawings/drawing_program.h"

#include <cstdio>
#include <exception>

#include "common/errors.h"
#include "common/files.h"
#include "common/program.h"
#include "common/project_files.h"
#include "drawings/drawing_set.h"

namespace kaldex::drawings {

namespace fs = std::filesystem;

fs::path default_output(const Config& cfg, bool report) {
    return cfg.root / (report ? "report.html" : "drawings");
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

void write_text(const fs::path& path, const std::string& text) {
    ProjectFile f{path, path.string()};
    replace_file(f, text);
}

}  // namespace

std::vector<fs::path> write_pictures(const Config& cfg, const DrawingRequest& r) {
    // Everything is read and drawn before the first file is written.
    const ProjectResults p = read_project_results(cfg);
    const ProjectPictures pictures = project_pictures(p, read_case_loads(cfg, p));
    std::vector<fs::path> written;
    std::error_code ec;
    if (!r.report || r.both) {
        const fs::path out = r.out.empty() || r.both ? default_output(cfg, false) : r.out;
        fs::create_directories(out, ec);
        if (ec) throw WriteError(out.string() + ": cannot create the folder: " + ec.message());
        for (const DrawingFile* f : pictures.all()) {
            write_text(out / f->name, f->text);
            written.push_back(out / f->name);
        }
    }
    if (r.report || r.both) {
        const fs::path out = r.out.empty() ? default_output(cfg, true) : r.out;
        const ProjectFile printer = local_file(cfg, "PRINTER.TXT");
        std::string design;
        if (!empty_or_missing(printer)) design = last_design_report(read_file(printer));
        const std::string html = html_report(report_content(p, pictures, design, "PRINTER.TXT"));
        if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
        write_text(out, html);
        written.push_back(out);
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
