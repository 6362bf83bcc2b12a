/*
 * Takes a new plane frame from the keyboard and makes it the project on the data drive.
 * geometry_input builds an InputSession, and run_screens calls its screens in a fixed order, each
 * working on the shared Geometry `g`. The order matters: the screens that ask for counts resize
 * the vectors of `g`, and the later tables take their rows and limits from those sizes. An
 * abandoned session leaves the files as they were, because saving waits for finish. That last step
 * completes `g`, saves it while clearing the old project's files, and names the verification
 * program as the next to run.
 */
#include "geometry_input.h"

#include <algorithm>

#include "common/entry_row.h"
#include "common/errors.h"
#include "common/file_set.h"
#include "common/files.h"
#include "common/frame_checks.h"
#include "common/geometry.h"
#include "common/numfmt.h"
#include "common/paged_entry.h"
#include "common/project_files.h"
#include "common/screen.h"
#include "frame_rows.h"
#include "frame_screens.h"
#include "grid_proposal.h"

namespace kaldex::geometry {

namespace {

const char* const kTitle = "*** GEOMETRY DATA INPUT OF PLANE FRAMED STRUCTURES ***";
constexpr EditorStyle kEntryStyle{.last_column = 80, .abandon_key = true, .abandon_column = 29};

// A new geometry and the data drive as it leaves it: for every case its load, point, fixed-end
// and result files emptied, BANDFACT.DAT deleted, VECINDEX.DAT emptied and EQUIV.DAT deleted, in
// that order. The changes take effect together, so the new frame never meets the old project's
// loads.
void save_new_geometry(const Config& cfg, const Geometry& g) {
    FileSet changes(cfg);
    changes.replace(geometry_file(cfg), geometry_text(g));
    for (int c = 1; c <= kCases; ++c) {
        // The four path functions share one signature, so the list holds them as plain function
        // pointers and each is called with the same case number.
        for (auto file : {load_file, point_file, empo_file, solu_file}) changes.empty(file(cfg, c));
    }
    changes.remove(band_factor_file(cfg));
    changes.empty(equation_table_file(cfg));
    changes.remove(equiv_file(cfg));  // the station loads of the old frame
    changes.commit();
}

// Everything typed so far; nothing reaches a file before the last screen.
struct InputSession {
    // The order of these four members is the order of the braced initialiser in geometry_input;
    // change both together. `cfg` is a reference, so the environment must outlive the session.
    Screen s;
    const Config& cfg;
    Geometry g;
    GridProposal grid;

    void first_screen();
    void particular_data();
    void new_joint_numbers() {}  // a new frame's joints are numbered as they are entered
    void joints();
    void enter_joint(int j, bool correction);
    void restraints();
    void section_counts();
    void sections();
    void members();
    void pinned_members();
    ProgramName finish();
};

void InputSession::first_screen() {
    title_banner(s, {.rule_length = 78,
                     .title_column = 12,
                     .title = kTitle,
                     .banner_column = 11,
                     .line_after_erase = true});
    s.newline(2);
    // The last argument is true because a new frame has no stored name or date to confirm, so both
    // are typed before the first question.
    general_data(s, g.name, g.date, true);
}

void InputSession::particular_data() {
    title_banner(s, {.rule_length = 77, .title_column = 12, .title = kTitle});
    s.newline(2);
    underlined(s, 31, "PARTICULAR DATA", '=');
    s.newline();
    texts_line(s, {{1, "  #  MEMBERS"},
                   {17, "#  JOINTS"},
                   {30, "# RESTRIC. JOINTS "},
                   {52, std::string("E [") + cfg.force_unit() + "/" + cfg.section_unit() + "2]"},
                   {67, "THERMAL C."}});
    s.rule('~', 75, 3);
    s.line_at(66, free_single(g.alpha));
    s.rule('~', 75, 3);
    // The lower rule is already on the screen when the row is typed, so the cursor climbs back
    // over it to the line between the two rules.
    s.cursor_up(2);

    // The row is typed into this copy, and `g` takes the figures over after the confirmation. The
    // default ParticularData passed as the least counts is all zero, so a new frame has no stored
    // counts to respect.
    ParticularData d{g.nm(), g.nj(), g.nr(), g.e, g.alpha};
    ConfirmedRow r;
    r.lines_below = 3;
    r.prompt_column = 30;
    r.enter = [&] { enter_particular_row(s, d, ParticularData{}); };
    // Looks at the counts as a set, which a single field cannot do: with NM = 3, up to 4 joints
    // fit together, and NR may be at most NJ.
    r.consistent = [&] { return consistent(d); };
    confirmed_row(s, r);
    g.e = d.e;
    g.alpha = d.alpha;
    // From here on g.nm(), g.nj() and g.nr() give the confirmed counts. The tables of joints,
    // restraints and members index these vectors, so the sizes must be set before those screens
    // run.
    g.members.resize(static_cast<std::size_t>(d.nm));
    g.joints.resize(static_cast<std::size_t>(d.nj));
    g.restraints.resize(static_cast<std::size_t>(d.nr));
}

// Asks for X and then Y of joint `j` and stores them straight in `g`. On first entry the grid
// proposes the values shown; on a correction the joint's own stored values are shown instead.
void InputSession::enter_joint(int j, bool correction) {
    Joint& me = g.joint(j);
    // Joint 1 has no joint before it, so a default Joint serves as the base for its "+" entries.
    const Joint before = j > 1 ? g.joint(j - 1) : Joint{};
    GridProposal::Point shown{me.x, me.y};
    if (!correction) shown = grid.before_x(j, g.joints);
    EntryRow row(s);
    row.put(15, free_int(j));
    // A value typed with a leading "+" is added to the joint before.
    auto ask = [&](int column, float current, float base) {
        for (;;) {
            FieldInput in = row.edit(column, free_single(current), 12);
            // An empty field accepts the value on show, returned as the float itself and not read
            // back from its printed text. A number that does not fit a single is refused and the
            // same field is asked again.
            if (in.empty()) return current;
            if (fits_single(in.value)) {
                float v = static_cast<float>(in.value);
                // With 4.5 in the joint before, "+3" gives 7.5 and "3" gives 3. The sum is stored
                // as a plain coordinate, so correcting a joint later does not move the joints that
                // were entered relative to it.
                return in.plus() ? base + v : v;
            }
            row.refuse();
        }
    };
    me.x = ask(37, shown.x, before.x);
    // Shows the coordinate as stored, so a relative entry such as "+3" is replaced on the screen
    // by its sum.
    row.put(37, free_single(me.x), 13);
    // Must follow the storing of me.x: the joint list handed to after_x then already holds the X
    // just entered, and the proposal for Y can depend on it.
    if (!correction) shown.y = grid.after_x(j, g.joints, shown.y);
    me.y = ask(60, shown.y, before.y);
    row.put(60, free_single(me.y), 13);
    row.print();
    s.newline();
}

void InputSession::joints() {
    PagedTable t;
    t.first = 1;
    t.last = g.nj();
    t.heading = [&] {
        title_banner(s, {.rule_length = 58,
                         .rule_column = 11,
                         .title_column = 22,
                         .title = "*** JOINT COORDINATES - 'KALDEX' ***"});
        s.newline();
        s.line_at(34, "<ADDITION OK.>");
        s.newline();
        texts_line(s, {{14, "JOINT #"},
                       {38, std::string("X [") + cfg.length_unit() + "]"},
                       {61, std::string("Y [") + cfg.length_unit() + "]"}});
        texts_line(s, {{11, "============"}, {36, "=========="}, {59, "=========="}});
    };
    t.enter_row = [&](int j, bool correction) { enter_joint(j, correction); };
    t.rule_column = 11;
    t.rule_length = 58;
    t.confirm_column = 18;
    t.prompt_column = 47;
    t.row_prompt = "JOINT # :";
    paged_row_entry(s, t);
}

void InputSession::restraints() {
    PagedTable t;
    t.first = 1;
    t.last = g.nr();
    t.heading = [&] {
        title_banner(s, {.rule_length = 60,
                         .rule_column = 11,
                         .title_column = 22,
                         .title = "*** RESTRICTED JOINTS - 'KALDEX' ***"});
        s.newline();
        s.line_at(27, "[1] = FIXED  ,  [0] = FREE");
        s.newline();
        texts_line(
            s,
            {{11, "ORDER #"}, {26, "JOINT #"}, {39, "X Disp."}, {52, "Y Disp."}, {65, "Z Rot."}});
        for (int c : {11, 26, 39, 52}) s.at(c, "=======");
        s.line_at(65, "======");
    };
    t.enter_row = [&](int k, bool correction) {
        // g.nj() goes along for the joint number of the row, so the joint count has to be settled
        // before this table is entered.
        enter_restraint_row(s, g.restraints, k, g.nj(), 12, correction);
    };
    t.rule_column = 11;
    t.rule_length = 59;
    t.confirm_column = 19;
    t.prompt_column = 50;
    t.row_prompt = "ORDER # :";
    paged_row_entry(s, t);
}

void InputSession::section_counts() {
    title_banner(s, {.rule_length = 78, .title_column = 13, .title = kTitle});
    s.newline(3);
    texts_line(s, {{6, "# Rectangular Type Sections"}, {48, "# Other Types of Sections"}});
    texts_line(s, {{6, std::string(27, '~')}, {48, std::string(25, '~')}});
    s.newline();
    s.rule('_', 78);
    s.cursor_up(2);

    // Working copies again: the section vectors are resized after the confirmation, however often
    // the counts are retyped. NM is the upper limit for each count, which is why the members are
    // sized earlier.
    int nrs = g.nrs(), nos = g.nos();
    ConfirmedRow r;
    r.lines_below = 2;
    r.prompt_column = 32;
    r.enter = [&] { enter_section_counts(s, nrs, nos, g.nm(), 0, 0); };
    r.consistent = [&] { return section_types_agree(nrs, nos, g.nm()); };
    confirmed_row(s, r);
    g.rectangular.resize(static_cast<std::size_t>(nrs));
    g.other.resize(static_cast<std::size_t>(nos));
}

// Enters both kinds of section through one PagedTable. Types are numbered straight through,
// rectangular first: with NRS = 2 and NOS = 3 the first table covers types 1 to 2 and the second 3
// to 5. A kind with no sections gets no table.
void InputSession::sections() {
    PagedTable t;
    t.rule_column = 11;
    t.confirm_column = 18;
    t.prompt_column = 44;
    t.row_prompt = "SECTION TYPE :";
    if (g.nrs() > 0) {
        t.first = 1;
        t.last = g.nrs();
        t.heading = [&] {
            title_banner(s, {.rule_length = 56,
                             .rule_column = 11,
                             .title_column = 19,
                             .title = "*** RECTANGULAR SECTIONS - 'KALDEX'  ***"});
            s.newline(2);
            texts_line(s, {{11, "SECTION TYPE"},
                           {37, std::string("B [") + cfg.section_unit() + "]"},
                           {60, std::string("H [") + cfg.section_unit() + "]"}});
            texts_line(s, {{11, "============"}, {35, "=========="}, {59, "========"}});
        };
        t.enter_row = [&](int k, bool) {
            RectangularSection& r = g.rectangular.at(static_cast<std::size_t>(k - 1));
            enter_section_row(s, k, r.b, r.h, true);
        };
        t.rule_length = 56;
        paged_row_entry(s, t);
    }
    // The column and prompt settings carry over from above, but rows, heading, row entry and rule
    // length are set anew, since the first table may have left its own in `t`.
    if (g.nos() > 0) {
        t.first = g.nrs() + 1;
        t.last = g.nrs() + g.nos();
        t.heading = [&] {
            title_banner(s, {.rule_length = 58,
                             .rule_column = 11,
                             .title_column = 23,
                             .title = "*** OTHER SECTIONS - 'KALDEX' ***"});
            s.newline(2);
            texts_line(s, {{11, "SECTION TYPE"},
                           {35, std::string("Inertia [") + cfg.length_unit() + "4]"},
                           {59, std::string("Area [") + cfg.length_unit() + "2]"}});
            texts_line(s, {{11, "============"}, {35, "============="}, {59, "=========="}});
        };
        t.enter_row = [&](int k, bool) {
            // Takes the rectangular types off the running number: with NRS = 2, type 3 is element
            // 0 of g.other.
            OtherSection& o = g.other.at(static_cast<std::size_t>(k - g.nrs() - 1));
            enter_section_row(s, k, o.inertia, o.area, true);
        };
        t.rule_length = 58;
        paged_row_entry(s, t);
    }
}

void InputSession::members() {
    PagedTable t;
    t.first = 1;
    t.last = g.nm();
    t.heading = [&] {
        title_banner(s, {.rule_length = 63,
                         .rule_column = 9,
                         .title_column = 26,
                         .title = "*** MEMBERS -  'KALDEX' ***"});
        s.newline(2);
        texts_line(s, {{9, "MEMBER  #"}, {28, "END JJ"}, {45, "END JK"}, {60, "Section Type"}});
        texts_line(
            s, {{9, "========="}, {26, "=========="}, {43, "=========="}, {60, "============"}});
    };
    t.enter_row = [&](int m, bool correction) {
        MemberRowRules rules;
        rules.number_column = 11;
        rules.nj = g.nj();
        // Members refer to a section by its running number, so the limit is the sum of both kinds.
        // Values are proposed on first entry and not on a correction, where the stored row is what
        // counts.
        rules.section_types = g.nrs() + g.nos();
        rules.propose = !correction;
        rules.with_defaults = true;
        enter_member_row(s, g.members, m, rules);
    };
    t.rule_column = 9;
    t.rule_length = 63;
    t.confirm_column = 14;
    t.prompt_column = 51;
    t.row_prompt = "MEMBER  # :";
    paged_row_entry(s, t);
}

void InputSession::pinned_members() {
    title_banner(s, {.rule_length = 78, .title_column = 12, .title = kTitle});
    s.newline(3);
    s.line_at(31, "# Pinned Members");
    s.line_at(31, std::string(16, '~'));
    s.newline();
    s.rule('_', 78);
    s.cursor_up(2);
    int np = 0;
    ConfirmedRow r;
    r.lines_below = 2;
    r.prompt_column = 30;
    r.enter = [&] { enter_pinned_count(s, np, g.nm(), 0); };
    confirmed_row(s, r);
    g.pinned.resize(static_cast<std::size_t>(np));
    // With no pinned members the table would run from 1 to 0, so the screen ends here.
    if (np == 0) return;

    PagedTable t;
    t.first = 1;
    t.last = np;
    t.heading = [&] {
        title_banner(
            s,
            {.rule_length = 76, .title_column = 22, .title = "*** PINNED MEMBERS - 'KALDEX' ***"});
        s.newline();
        s.line_at(25, "[1] = PINNED  ,  [0] = FIXED");
        s.newline();
        texts_line(
            s,
            {{1, "ORDER #"}, {15, "MEMBER # "}, {31, "JJ / JK"}, {50, "END JJ"}, {70, "END JK"}});
        texts_line(s, {{1, "======="},
                       {15, "========"},
                       {30, "========="},
                       {49, "========"},
                       {69, "========"}});
    };
    t.enter_row = [&](int k, bool correction) {
        // The row works with the member list as well as the pinned list, so this screen has to
        // come after members().
        enter_pinned_row(s, g.pinned, g.members, k, correction);
    };
    t.rule_column = 1;
    t.rule_length = 78;
    t.confirm_column = 18;
    t.prompt_column = 50;
    t.row_prompt = "ORDER # :";
    paged_row_entry(s, t);
}

ProgramName InputSession::finish() {
    s.erase();
    s.newline(5);
    s.line_at(27, "*** END OF SESSION ***");
    // Has to come before the save, which turns `g` into the text of the geometry file; whatever
    // derive sets is then part of it.
    derive(g, cfg);
    save_new_geometry(cfg, g);
    s.newline(2);
    s.line_at(23, "*** VERIFYING GEOMETRY DATA ***");
    return programs::kGeometryVerification;
}

}  // namespace

ProgramName geometry_input(Environment& env) {
    InputSession in{Screen(env.console, env.config, kEntryStyle), env.config, {}, {}};
    return run_screens(in);
}

}  // namespace kaldex::geometry
