#include "menu/menu_program.h"

#include "common/config.h"
#include "common/files.h"
#include "common/project_files.h"
#include "menu/case_flags.h"
#include "menu/export_menu.h"
#include "menu/flag_form.h"
#include "menu/menu_screen.h"
#include "menu/project_state.h"

namespace kaldex::menu {

namespace {

enum Selection {
    kEnd,
    kGeometryInput,
    kGeometryModification,
    kVerification,
    kLoadInput,
    kLoadModification,
    kAnalysis,
    kResultsReport,
    kResultsViewer,
    kGeometryReport,
    kSketch,
    kEnvelopeMenu,
    kInstallation,
    kExport,
    kHighest = kExport
};

// Each choice, the programs it starts or that its chain reaches without the menu, and whether
// it works on the project on the data drive.
struct Entry {
    Selection selection;
    const char* label;
    std::vector<ProgramName> programs;
    bool needs_geometry;
};

// In selection order: entry n is choice n.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = {
        {kEnd, "End of Session", {}, false},
        {kGeometryInput,
         "Geometry Input (New Project)",
         {programs::kGeometryInput, programs::kGeometryVerification},
         false},
        {kGeometryModification,
         "Geometry Modification",
         {programs::kGeometryModification, programs::kGeometryVerification},
         true},
        {kVerification, "Geometry Verification", {programs::kGeometryVerification}, true},
        {kLoadInput, "Load Input", {programs::kLoadInput}, true},
        {kLoadModification, "Load Modification", {programs::kLoadModification}, true},
        {kAnalysis,
         "Analysis of the Frame",
         {programs::kStiffnessMatrix, programs::kFixedEndActions, programs::kDisplacements,
          programs::kEndActions},
         true},
        {kResultsReport, "Results Report (Printer)", {programs::kResultsReport}, true},
        {kResultsViewer, "Results Viewer (Screen)", {programs::kResultsViewer}, true},
        {kGeometryReport, "Geometry Report (Printer)", {programs::kGeometryReport}, true},
        {kSketch, "Frame Sketch (Printer)", {programs::kFrameSketch}, true},
        {kEnvelopeMenu, "Envelopes and Section Design", {programs::kEnvelopeMenu}, false},
        {kInstallation, "Installation", {programs::kInstallation}, false},
        // Its screen tells which of its programs are built.
        {kExport, "Export and Drawings", {}, true},
    };
    return list;
}

// Fourteen choices: the project line goes without its empty line, so that the prompt, the
// message line and a question under it stay on the 24-line screen.
void show_menu(Screen& s) {
    banner(s, "*** MAIN MENU OF PLANE FRAMED STRUCTURES ***");
    project_block(s, BlankAfter::no);
    std::vector<Choice> choices;
    for (const Entry& e : entries()) choices.push_back({e.selection, e.label});
    show_choices(s, choices);
}

// A new geometry empties every load and result file of the project on the drive.
bool confirm_new_project(Screen& s) {
    if (!has_geometry(s.config())) return true;
    show_message(s, "A NEW GEOMETRY DISCARDS THE LOADS AND RESULTS OF THE PROJECT");
    s.at(17, "Start a new project (Y/N) : ");
    return s.yes_no() == 'Y';
}

constexpr const char* kNoLoads = "NO LOAD CASE HAS LOADS : ENTER THE LOADS FIRST";
constexpr const char* kNotAnalysed = "NO LOAD CASE IS ANALYSED : RUN THE ANALYSIS FIRST";

// Where no case has loads (or results), the choice says so and the menu stays; "" otherwise.
std::string nothing_to_do(const Config& cfg, CaseNote note) {
    if (any_case_available(case_group(cfg, "", record::kAnalysisCase1, note))) return "";
    return note == CaseNote::loads ? kNoLoads : kNotAnalysed;
}

constexpr const char* kProjectChanged = "*** THE PROJECT CHANGED ON THE DRIVE : ANSWER AGAIN ***";

// A form of answers about the project's cases, from `make_form` over the configuration as it
// stands; shown again from the start, with a warning, while the project changes under it (an
// import while the screen was open), since its rows described files that are gone.
template <class MakeForm>
void edit_current_flags(Screen& s, Environment& env, MakeForm make_form) {
    bool changed = false;
    for (;;) {
        env.file = ConfigFile::load(env.config.root);
        const ProjectState shown = ProjectState::of(env.config);
        FlagForm form = make_form();
        if (changed) form.warning = kProjectChanged;
        form.changed_under_it = [&] { return !(ProjectState::of(env.config) == shown); };
        if (edit_flags(s, env.file, form)) return;
        changed = true;
    }
}

// The case flags of the analysis, confirmed; false when the user stops before the errors of
// the last verification.
bool analysis_options(Screen& s, Environment& env) {
    edit_current_flags(s, env, [&env] {
        FlagGroup cases = case_group(env.config, "LOAD CASES TO ANALYSE", record::kAnalysisCase1,
                                     CaseNote::loads);
        bool errors = env.file.small_int(record::kGeometryErrors) == 1;
        return FlagForm{"*** ANALYSIS OF PLANE FRAMED STRUCTURES ***",
                        {cases},
                        errors ? "*** THE LAST GEOMETRY VERIFICATION FOUND ERRORS ***" : "",
                        some_case_selected};
    });
    if (env.file.small_int(record::kGeometryErrors) != 1) return true;
    s.at(8, "Start the analysis in spite of the errors (Y/N) : ");
    return s.yes_no() == 'Y';
}

void results_report_options(Screen& s, Environment& env) {
    edit_current_flags(s, env, [&env] {
        FlagGroup cases =
            case_group(env.config, "LOAD CASES TO REPORT", record::kReportCase1, CaseNote::results);
        return FlagForm{
            "*** RESULTS REPORT OF PLANE FRAMED STRUCTURES ***",
            {{"PRINT OPTIONS",
              {{"Print the Load Data", record::kResultsReport, 1, false, ""},
               {"Print the Fixed-End Actions", record::kResultsReport, 2, false, ""},
               {"Print the Joint Displacements", record::kDisplacements, 1, false, ""}}},
             cases},
            "",
            some_case_selected};
    });
}

void results_viewer_options(Screen& s, Environment& env) {
    edit_current_flags(s, env, [&env] {
        FlagGroup cases =
            case_group(env.config, "LOAD CASES TO SHOW", record::kReportCase1, CaseNote::results);
        return FlagForm{
            "*** RESULTS VIEWER OF PLANE FRAMED STRUCTURES ***", {cases}, "", some_case_selected};
    });
}

// The analysis chain runs as a child, so the menu comes back and can tell how it ended: the
// cases analysed, or a singular frame or a fault, whose message stays until a key is pressed.
std::string run_analysis(Screen& s, Environment& env, const Programs& programs) {
    s.erase();
    env.console.flush();
    const int status = programs.run_and_wait(std::string(programs::kStiffnessMatrix), {});
    if (status != kExitDone) wait_for_key(s);
    env.file = ConfigFile::load(env.config.root);
    if (status == kExitSingularFrame) {
        return "Analysis stopped: the frame is singular (SINGULAR MATRIX); verify the geometry.";
    }
    if (status != kExitDone) {
        return "Analysis stopped by a fault (exit status " + std::to_string(status) + ").";
    }
    std::string done;
    for (int c = 1; c <= kCases; ++c) {
        if (!env.file.case_flag(record::kAnalysisCase1 + c - 1)) continue;
        if (empty_or_missing(solu_file(env.config, c))) continue;
        done += std::string(done.empty() ? "" : ", ") + kCaseCodes[c];
    }
    return done.empty() ? "Analysis done: no case had loads to analyse."
                        : "Analysis done: " + done + ".";
}

void geometry_report_options(Screen& s, Environment& env, const Programs& programs) {
    FlagForm form{"*** GEOMETRY REPORT OF PLANE FRAMED STRUCTURES ***",
                  {{"PRINT OPTIONS",
                    {{"Print the Cover Page with Units", record::kGeometryReport, 1, false, ""},
                     {"Print the Frame Sketch after it", record::kGeometryReport, 2, false, ""}}}},
                  "",
                  [&programs](const std::vector<bool>& a) {
                      return a[1] && !programs.built(programs::kFrameSketch)
                                 ? not_built(programs::kFrameSketch)
                                 : std::string();
                  }};
    edit_flags(s, env.file, form);
}

// The installation ends instead of chaining, so it runs as a child and the menu comes back,
// with the configuration it may have changed read afresh.
void run_installation(Screen& s, Environment& env, const Programs& programs) {
    s.erase();
    env.console.flush();
    int status = programs.run_and_wait(std::string(programs::kInstallation), {});
    env.file = ConfigFile::load(env.config.root);
    env.config = startup(env.config.root, env.file);
    if (status != 0) {
        s.newline();
        s.line_at(17, "*** THE INSTALLATION DID NOT END NORMALLY ***");
        s.at(17, "Press Enter to return to the menu ");
        while (s.read_key() != kKeyEnter) {
        }
    }
}

}  // namespace

ProgramName main_menu(Environment& env, const Programs& programs) {
    Screen s(env.console, env.config, kMenuStyle);
    std::string status;  // how the last program run as a child ended, shown once
    for (;;) {
        show_menu(s);
        show_status(s, status);
        status.clear();
        for (;;) {
            int choice = ask_selection(s, kHighest);
            if (choice == kEnd) {
                s.erase();
                s.newline(5);
                s.line_at(29, "*** END OF SESSION ***");
                return programs::kNone;
            }
            const Entry& entry = entries()[static_cast<std::size_t>(choice)];
            if (ProgramName missing = programs.first_missing(entry.programs); !missing.none()) {
                refuse(s, not_built(missing));
                continue;
            }
            if (entry.needs_geometry && !has_geometry(env.config)) {
                refuse(s, no_geometry(env.config));
                continue;
            }
            const CaseNote needed = choice == kAnalysis ? CaseNote::loads : CaseNote::results;
            if (choice == kAnalysis || choice == kResultsReport || choice == kResultsViewer) {
                if (std::string none = nothing_to_do(env.config, needed); !none.empty()) {
                    refuse(s, none);
                    continue;
                }
            }
            ProgramName next;
            switch (choice) {
                case kGeometryInput:
                    if (confirm_new_project(s)) next = programs::kGeometryInput;
                    break;
                case kGeometryModification:
                    next = programs::kGeometryModification;
                    break;
                case kVerification:
                    next = programs::kGeometryVerification;
                    break;
                case kLoadInput:
                    next = programs::kLoadInput;
                    break;
                case kLoadModification:
                    next = programs::kLoadModification;
                    break;
                case kAnalysis:
                    if (!analysis_options(s, env)) break;
                    status = run_analysis(s, env, programs);
                    break;
                case kResultsReport:
                    results_report_options(s, env);
                    next = programs::kResultsReport;
                    break;
                case kResultsViewer:
                    results_viewer_options(s, env);
                    next = programs::kResultsViewer;
                    break;
                case kGeometryReport:
                    geometry_report_options(s, env, programs);
                    next = programs::kGeometryReport;
                    break;
                case kSketch:
                    next = programs::kFrameSketch;
                    break;
                case kEnvelopeMenu:
                    next = programs::kEnvelopeMenu;
                    break;
                case kInstallation:
                    run_installation(s, env, programs);
                    break;
                case kExport:
                    export_menu(s, programs);
                    break;
            }
            if (next.none()) break;  // back to a fresh menu
            // The sketch does not clear the screen itself.
            s.erase();
            return next;
        }
    }
}

ProgramName menu_program(Environment& env) {
    return main_menu(env, installed_programs(env));
}

}  // namespace kaldex::menu
