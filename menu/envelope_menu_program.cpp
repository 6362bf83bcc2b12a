/*
 * Runs the envelope menu as two nested loops: the outer one draws the screen with its status read
 * afresh from the files, the inner one asks for a choice. The two editors run here and lead back
 * to a fresh screen, while the load integration and the envelopes are handed over by returning
 * their program name to the caller. A refused choice stays in the inner loop, so the message is
 * not wiped by a redraw.
 */
#include "menu/envelope_menu_program.h"

#include "common/envelope_files.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/numfmt.h"
#include "menu/combinations.h"
#include "menu/design_data.h"
#include "menu/envelope_checks.h"
#include "menu/menu_screen.h"
#include "post/design_check.h"

namespace kaldex::menu {

namespace {

// The values are the numbers the user types, so the order here is the order on the screen.
// kHighest must follow the last choice, since it is the upper limit given to the prompt.
enum Selection {
    kReturn,
    kDesignData,
    kCombinationTable,
    kIntegration,
    kEnvelopes,
    kHighest = kEnvelopes
};

constexpr int kStatusColumn = 17;

// The design check of the project's current results and combinations; no warning when the files
// cannot be read (the export names the fault).
std::string design_warning(const Config& cfg) {
    // Only a DataError is absorbed; another exception passes through show_status and ends the
    // menu.
    try {
        return post::design_check_warning(
            post::design_check_summary(post::design_check(read_project_results(cfg))));
    } catch (const DataError&) {
        return "";
    }
}

// What ENVELOPE.INF holds now, so that the user sees what the envelopes would use.
void show_status(Screen& s) {
    const Config& cfg = s.config();
    EnvelopeData d = read_envelope_data(cfg);
    // Data that fails this test is reported as not entered, even if some of its fields are filled.
    if (design_data_entered(d)) {
        s.line_at(kStatusColumn, "Design data  : f'c" + free_single(d.fc) + " fy" +
                                     free_single(d.fy) + " cover" + free_single(d.cover) +
                                     " angle" + free_single(d.limit_angle) + " mode " +
                                     std::string(1, d.mode));
    } else {
        s.line_at(kStatusColumn, "Design data  : not entered");
    }
    int used = 0;
    // Counts combinations with a non-zero factor, whether or not their cases have been integrated.
    for (const EnvelopeRecord& c : read_combinations(cfg)) used += in_use(c) ? 1 : 0;
    s.line_at(kStatusColumn, "Combinations : " + std::to_string(used) + " of " +
                                 std::to_string(kaldex::kCombinations) + " in use");
    std::string cases;
    std::array<bool, 6> integrated = integrated_cases(cfg);
    for (int k = 1; k <= kCases; ++k) {
        // The flags count from 0 and the case codes from 1: the dead load is case 1, flag 0.
        if (integrated[static_cast<std::size_t>(k - 1)]) cases += std::string(" ") + kCaseCodes[k];
    }
    s.line_at(kStatusColumn, "Integrated   :" + (cases.empty() ? std::string(" none") : cases));
    // The warning takes a line only when there is one, so the choices below move down with it.
    if (const std::string w = design_warning(cfg); !w.empty()) s.line_at(2, w);
    s.newline();
}

void show_menu(Screen& s) {
    banner(s, "*** ENVELOPE MENU OF PLANE FRAMED STRUCTURES ***");
    project_block(s);
    show_status(s);
    show_choices(s, {{kReturn, "Return to the Main Menu"},
                     {kDesignData, "Design Data"},
                     {kCombinationTable, "Load Combinations"},
                     {kIntegration, "Load Integration"},
                     {kEnvelopes, "Envelopes and Section Design (Printer)"}});
}

}  // namespace

ProgramName envelope_menu(Environment& env, const Programs& programs) {
    Screen s(env.console, env.config, kMenuStyle);
    for (;;) {
        // Drawn again after each edit, so that the status shows what the editor has just stored.
        show_menu(s);
        for (;;) {
            int choice = ask_selection(s, kHighest);
            if (choice == kReturn) return programs::kMenu;
            if (choice == kDesignData) {
                edit_design_data(s);
                break;
            }
            if (choice == kCombinationTable) {
                edit_combinations(s);
                break;
            }
            // Only the integration and the envelopes are left at this point; a new choice must be
            // handled above or it would start the envelope program.
            const ProgramName program =
                choice == kIntegration ? programs::kLoadIntegration : programs::kEnvelopeDesign;
            if (!programs.built(program)) {
                refuse(s, not_built(program));
                continue;
            }
            if (!has_geometry(env.config)) {
                refuse(s, no_geometry(env.config));
                continue;
            }
            // The integration skips this test because the envelopes depend on what it leaves
            // behind: refusing it here would block the way to meeting the condition.
            if (choice == kEnvelopes) {
                if (std::string why = envelope_refusal(env.config); !why.empty()) {
                    refuse(s, why);
                    continue;
                }
            }
            // The screen is cleared only once every refusal is passed, just before the hand-over.
            s.erase();
            return program;
        }
    }
}

ProgramName envelope_menu_program(Environment& env) {
    return envelope_menu(env, installed_programs(env));
}

}  // namespace kaldex::menu
