/*
 * Prints the selected load cases in two passes: first they are all read and judged, then each is
 * printed or refused in case order. CaseData holds the parts that the print options call for, and
 * printing goes by the same options to know which of them are filled. One ResultsPages carries the
 * line counter through the cases, while the screen keeps one line per case, rewritten as the
 * sections go by.
 */
#include "results_report.h"

#include <array>
#include <optional>
#include <vector>

#include "common/files.h"
#include "common/loads.h"
#include "common/project_files.h"
#include "common/results.h"
#include "common/screen.h"
#include "results_data.h"
#include "results_member_loads.h"
#include "results_pages.h"
#include "results_sections.h"

namespace kaldex::reports {

namespace {

// Print options of records 8 and 9.
struct ReportOptions {
    bool load_data = false;
    bool fixed_end = false;
    bool displacements = false;
};

// The values fill ReportOptions by position, so their order must follow its fields.
ReportOptions read_options(const ConfigFile& file) {
    return {file.option(record::kResultsReport, 2), file.option(record::kResultsReport, 4),
            file.option(record::kDisplacements, 2)};
}

// The case line on the screen, rewritten in place with the section being printed.
class CaseProgress {
  public:
    CaseProgress(Screen& s, const char* title) : s_(s), title_(title) {}
    void start() {
        // A printed case leaves the cursor on its line, after show_last; a refused one has already
        // ended it.
        if (s_.column() != 1) s_.newline();
        s_.rule('~', 79);
        s_.at(5, std::string("CASE : ") + title_);
    }
    // Ends the case line with a verdict: the case is not printed.
    void refuse(const char* why) { s_.line_at(39, why); }
    // Expects the cursor on the line below the case line and leaves it there again, so that calls
    // can follow one another.
    void show(const char* section) {
        s_.cursor_up(1);
        s_.at(5, std::string("CASE : ") + title_);
        s_.line_at(39, section);
    }
    // The last section name stays, padded over what stood there, without a line end.
    void show_last(const char* section) {
        s_.cursor_up(1);
        s_.at(5, std::string("CASE : ") + title_);
        s_.at(39, section);
        s_.at(78, "");
    }

  private:
    Screen& s_;
    const char* title_;
};

void title_block(Screen& s) {
    title_banner(s, {.title_column = 15,
                     .title = "*** PRINTING RESULTS OF PLANE FRAMED STRUCTURES  ***",
                     .banner_column = 12});
    s.line();
    s.line_at(37, "PROJECT");
    s.line_at(37, "*******");
    s.at(10, "|");
    s.line_at(71, "|");
}

// Everything one case prints, or why it prints nothing. Every selected case is read before the
// first line goes to the printer, so that a damaged file stops the report before it has printed
// anything.
struct CaseData {
    const char* refusal = nullptr;  // "DOESN'T EXIST", "NOT ANALYSED": nothing is printed
    std::vector<bool> loaded;       // member m carries member loads
    int loaded_count = 0;
    std::optional<LoadFile> loads;
    std::optional<FixedEndFile> fixed_end;
    std::optional<ResultsFile> results;
};

CaseData read_case(const Config& cfg, const ReportGeometry& g, const ReportOptions& opt, int i) {
    const bool temperature = i == kTemperatureCase;
    CaseData d;
    // Member numbers are used directly as indices, so slot 0 stays unused. If no point file is
    // read, the flags stay false and the count 0.
    d.loaded.assign(static_cast<std::size_t>(g.nm) + 1, false);
    if (auto list = read_point_file(point_file(cfg, i), g.nm)) {
        d.loaded_count = static_cast<int>(list->size());
        for (int m : *list) d.loaded[m] = true;
    }
    const ProjectFile loads = load_file(cfg, i);
    // The load file is required even when load data is not to be printed.
    if (empty_or_missing(loads)) {
        d.refusal = "DOESN'T EXIST";
        return d;
    }
    if (opt.load_data) {
        d.loads = read_load_file(loads, temperature, g.nj, g.nm);
        if (!d.loads) {
            d.refusal = "DOESN'T EXIST";
            return d;
        }
    }
    const ProjectFile empo = empo_file(cfg, i);
    // An analysed case needs both files. The fixed-end file must be non-empty even with its
    // section switched off, but it is read only when that section will be printed.
    bool analysed = !empty_or_missing(empo);
    if (analysed && opt.fixed_end && d.loaded_count > 0) {
        d.fixed_end = read_fixed_end_file(empo, g.nj, g.nm);
        analysed = d.fixed_end.has_value();
    }
    if (analysed) {
        d.results = read_results_file(solu_file(cfg, i), g.nj, g.nm);
        analysed = d.results.has_value();
    }
    // Without a refusal, results is set, loads is set if load_data is on, and fixed_end is set if
    // its option is on and there are loaded members. report_case dereferences them on that ground.
    if (!analysed) d.refusal = "NOT ANALYSED";
    return d;
}

void report_case(const Config& cfg, Screen& screen, ResultsPages& pages, const ReportGeometry& g,
                 const ReportOptions& opt, int i, const CaseData& d) {
    const bool temperature = i == kTemperatureCase;
    CaseProgress progress(screen, load_case(i).title);
    pages.start_case(load_case(i).title);
    progress.start();
    if (d.refusal) {
        progress.refuse(d.refusal);
        return;
    }
    const int joint_loads = d.loads ? static_cast<int>(d.loads->joints.size()) : 0;
    const bool fixed_end = opt.fixed_end && d.loaded_count > 0;
    // Moves below the case line, from where show steps back up.
    screen.newline();

    if (opt.load_data) {
        if (joint_loads > 0) {
            progress.show("Joint Loads");
            print_joint_loads(pages, d.loads->joints);
        }
        if (d.loaded_count > 0) {
            progress.show("Member Loads");
            print_member_loads(pages, d.loads->records, temperature, g.alpha);
        }
    }
    // Fixed-end actions open a new page themselves, so a page is forced here only when that option
    // is off. With the option on but no loaded members neither branch runs, and the results may
    // follow the joint loads on the same page.
    if (opt.load_data && !opt.fixed_end && (joint_loads > 0 || d.loaded_count > 0)) {
        pages.new_page_next();  // the results start on a page of their own
    } else if (fixed_end) {
        progress.show("Fixed-End Moments");
        print_fixed_end_actions(pages, g, *d.fixed_end, d.loaded);
    }
    if (opt.displacements) {
        progress.show("Joint Displacements");
        print_displacements(pages, g, *d.results, displacement_factor(cfg));
    }
    // The trailing blanks wipe the end of "Joint Displacements", which is one letter longer than
    // this name.
    progress.show("Member End-Actions    ");
    print_end_actions(pages, g, *d.results);
    progress.show_last("Support Actions");
    print_support_actions(pages, g, *d.results);
}

}  // namespace

ProgramName results_report(Environment& env) {
    Screen screen(env.console, env.config);
    title_block(screen);
    const ReportGeometry g = read_report_geometry(env.config);
    // Returns to the framed row that title_block left blank, now that the project name is known.
    screen.cursor_up(1);
    screen.project_line(g.name);
    screen.line();
    screen.cursor_off();

    const ReportOptions opt = read_options(env.file);
    // Indexed by case number with slot 0 unused; an empty slot is a case that was not selected.
    std::array<std::optional<CaseData>, kCases + 1> cases;
    for (int i = 1; i <= kCases; ++i) {
        if (case_selected(env.file, g, i)) cases[i] = read_case(env.config, g, opt, i);
    }
    ResultsPages pages(env.printer, g.name, g.date);
    for (int i = 1; i <= kCases; ++i) {
        if (cases[i]) report_case(env.config, screen, pages, g, opt, i, *cases[i]);
    }
    // The last printed case leaves its line open.
    if (screen.column() != 1) screen.newline();
    return programs::kMenu;
}

}  // namespace kaldex::reports
