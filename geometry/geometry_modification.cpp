/*
 * Changes the stored frame and lets it grow. geometry_modification reads the geometry, keeps its
 * counts as lower limits in a ModifySession and hands it to run_screens; a geometry that cannot be
 * read is reported and leads back to the menu. The tables show stored rows with their values and
 * new rows with just their number. Added joints may take numbers among the old ones, so the frame
 * is renumbered before the joint table and the load files at the end. finish gathers the geometry,
 * the renumbered loads and the dropping of outdated results in one FileSet and commits it once.
 */
#include "geometry_modification.h"

#include <algorithm>

#include "common/entry_row.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/frame_checks.h"
#include "common/geometry.h"
#include "common/numfmt.h"
#include "common/project_files.h"
#include "common/screen.h"
#include "frame_results.h"
#include "frame_rows.h"
#include "frame_screens.h"
#include "joint_renumbering.h"
#include "modify_paged_entry.h"
#include "star_pause.h"

namespace kaldex::geometry {

namespace {

const char* const kTitle = "*** GEOMETRY DATA MODIFICATION OF PLANE FRAMED STRUCTURES ***";
// Shared by the abandon prompt and the report of an unreadable geometry, so both offer the menu at
// the same column.
constexpr int kMenuColumn = 26;
constexpr EditorStyle kEntryStyle{
    .last_column = 80, .abandon_key = true, .abandon_column = kMenuColumn};

// Coordinates beyond this are taken for typing errors.
constexpr float kLargestCoordinate = 1000000.0f;

// The stored frame, its counts as loaded (the lowest counts allowed) and the changes so far.
struct ModifySession {
    // The braced initialiser in geometry_modification follows the order of these members; change
    // both together.
    Screen s;
    const Config& cfg;
    Geometry g;
    // These stay as loaded while the vectors of `g` grow, and so mark the border between stored
    // and new rows: with nm0 = 5, member 6 is new. Joints are the exception, as a new joint may
    // have a low number; joint_is_new answers for them.
    int nm0, nj0, nr0, nrs0, nos0, np0;
    // Sized by particular_data to the number of joints added. Empty means that none were, and
    // new_joint_numbers and finish test it to skip the renumbering.
    std::vector<int> chosen;  // numbers of the new joints, by order number
    JointRenumbering renumbering;

    void first_screen();
    void particular_data();
    void new_joint_numbers();  // of the joints added, when the particular data added some
    void joints();
    void restraints();
    void section_counts();
    void sections();
    void members();
    void pinned_members();
    ProgramName finish();

    // is_new is indexed by the joint number itself, with place 0 unused. A number past its end
    // counts as stored.
    bool joint_is_new(int j) const {
        return j < static_cast<int>(renumbering.is_new.size()) &&
               renumbering.is_new[static_cast<std::size_t>(j)];
    }
    void table_heading(int title_column, const char* title) {
        title_banner(s, {.rule_length = 78, .title_column = title_column, .title = title});
    }
    // Fills in the settings the tables here have in common. The caller still has to set heading,
    // show_row, is_new and enter_row before running the table.
    StoredPagedTable stored_table(int first, int last, int confirm_column, int prompt_column,
                                  const char* prompt) {
        StoredPagedTable st;
        st.table.first = first;
        st.table.last = last;
        st.table.rule_column = 1;
        st.table.rule_length = 78;
        st.table.confirm_column = confirm_column;
        st.table.prompt_column = prompt_column;
        st.table.row_prompt = prompt;
        return st;
    }
};

// Stands outside the session because geometry_modification also needs it when the geometry could
// not be read and no session exists.
void title_screen(Screen& s) {
    title_banner(s, {.rule_length = 78, .title_column = 9, .title = kTitle, .banner_column = 11});
    s.newline(2);
}

void ModifySession::first_screen() {
    title_screen(s);
    // False, because the stored name and date are shown for confirmation first and typed again
    // only on request.
    general_data(s, g.name, g.date, false);
}

void ModifySession::particular_data() {
    table_heading(9, kTitle);
    s.newline(2);
    underlined(s, 30, "PARTICULAR DATA", '=');
    s.newline();
    texts_line(s, {{1, "  # MEMBERS"},
                   {17, "# JOINTS"},
                   {29, "# RESTRIC. JOINTS"},
                   {52, std::string("E [") + cfg.force_unit() + "/" + cfg.section_unit() + "2]"},
                   {67, "THERMAL C."}});
    s.rule('~', 78);
    ParticularData d{g.nm(), g.nj(), g.nr(), g.e, g.alpha};
    show_particular_row(s, d);
    s.rule('~', 78);
    s.cursor_up(1);

    ConfirmedRow r;
    r.lines_below = 2;
    r.prompt_column = 29;
    r.enter_first = false;
    // The loaded counts are the least accepted, so stored rows cannot be cut off by the resizing
    // below. E and alpha get 0 here, as they have no stored minimum.
    r.enter = [&] { enter_particular_row(s, d, ParticularData{nm0, nj0, nr0, 0, 0}); };
    r.consistent = [&] { return consistent(d); };
    confirmed_row(s, r);
    g.e = d.e;
    g.alpha = d.alpha;
    // Members and restraints grow at their end, which leaves the stored rows in place. The joints
    // are not resized here: where the new ones go is unknown until their numbers are chosen, so
    // that is left to new_joint_numbers.
    g.members.resize(static_cast<std::size_t>(d.nm));
    g.restraints.resize(static_cast<std::size_t>(d.nr));
    // Cannot be negative, since a joint count below nj0 is refused. Going from 6 to 8 joints gives
    // two zeros, and 0 is no joint number, so a place not yet filled cannot clash with a number
    // typed.
    chosen.assign(static_cast<std::size_t>(d.nj - nj0), 0);
    // With no joints added, new_joint_numbers returns at once and would leave is_new unset, so all
    // joints are marked as stored here; the extra element lets joint numbers index it directly.
    if (chosen.empty()) renumbering.is_new.assign(static_cast<std::size_t>(d.nj) + 1, false);
}

void ModifySession::new_joint_numbers() {
    if (chosen.empty()) return;
    // Worked out from the parts because g.joints still has its old size at this point.
    const int nj = nj0 + static_cast<int>(chosen.size());
    PagedTable t;
    t.first = 1;
    t.last = static_cast<int>(chosen.size());
    t.heading = [&] {
        table_heading(24, "*** NEW JOINTS - 'KALDEX' ***");
        s.newline();
        s.line_at(20, "Enter the Number(s) you wish to Assign");
        s.line_at(29, "to the New Joint(s)");
        s.newline();
        texts_line(s, {{19, "ORDER #"}, {52, "JOINT #"}});
        texts_line(s, {{19, "======="}, {52, "======="}});
    };
    t.enter_row = [&](int k, bool correction) {
        int& n = chosen.at(static_cast<std::size_t>(k - 1));
        EntryRow row(s);
        row.put(20, free_int(k));
        row.put(26, std::string(26, '_'));
        // A number must lie in 1..NJ and not be taken by another new joint. With 4 old joints and
        // 2 new ones the range is 1 to 6; once the first has 2, the second may be 5 but not 2 or
        // 7. A first entry has no earlier value to offer.
        n = ask_whole(row, 53, 3, correction ? std::optional<int>(n) : std::nullopt, [&](int v) {
            if (v < 1 || v > nj) return false;
            for (std::size_t o = 0; o < chosen.size(); ++o) {
                // The row's own place is skipped, so a correction may confirm the number it
                // already has.
                if (o != static_cast<std::size_t>(k - 1) && chosen[o] == v) return false;
            }
            return true;
        });
        row.print();
        s.newline();
    };
    t.rule_column = 1;
    t.rule_length = 78;
    t.confirm_column = 19;
    t.prompt_column = 50;
    t.row_prompt = "ORDER # :";
    paged_entry_reopening_last(s, t);
    // Runs once, after the whole table is settled, since a correction could still change a number.
    // The member and restraint vectors already include empty new rows, so nm0 and nr0 tell how
    // many hold old data. The joint table needs the result, both for its size and for
    // joint_is_new.
    renumbering = renumber_joints(g, nj0, nm0, nr0, chosen);
}

void ModifySession::joints() {
    StoredPagedTable st = stored_table(1, g.nj(), 18, 47, "JOINT # :");
    st.table.heading = [&] {
        table_heading(22, "*** JOINT COORDINATES - 'KALDEX' ***");
        s.newline(3);
        texts_line(s, {{14, "JOINT #"},
                       {38, std::string("X [") + cfg.length_unit() + "]"},
                       {61, std::string("Y [") + cfg.length_unit() + "]"}});
        texts_line(
            s,
            {{12, std::string(11, '=')}, {36, std::string(10, '=')}, {59, std::string(10, '=')}});
    };
    st.show_row = [&](int j) {
        EntryRow row(s);
        row.put(15, free_int(j));
        // A new joint has no coordinates worth showing yet, so its row carries the number alone.
        if (!joint_is_new(j)) {
            row.put(37, free_single(g.joint(j).x));
            row.put(60, free_single(g.joint(j).y));
        }
        row.print();
        s.newline();
    };
    st.is_new = [&](int j) { return joint_is_new(j); };
    st.table.enter_row = [&](int j, bool correction) {
        Joint& me = g.joint(j);
        EntryRow row(s);
        row.put(15, free_int(j));
        auto within = [](float v) { return v <= kLargestCoordinate; };
        auto stored = [&](float v) { return correction ? std::optional<float>(v) : std::nullopt; };
        // X is asked first, so on a correction the stored Y is put in its place beforehand and the
        // row looks complete while X is edited.
        if (correction) row.put(60, free_single(me.y), 13);
        me.x = ask_single(row, 37, 12, stored(me.x), within);
        me.y = ask_single(row, 60, 12, stored(me.y), within);
        row.print();
        s.newline();
    };
    stored_paged_entry(s, st);
}

void ModifySession::restraints() {
    StoredPagedTable st = stored_table(1, g.nr(), 19, 50, "ORDER # :");
    st.table.heading = [&] {
        table_heading(22, "*** RESTRICTED JOINTS - 'KALDEX' ***");
        s.newline();
        s.line_at(26, "[1] = FIXED  ,  [0] = FREE");
        s.newline();
        texts_line(
            s,
            {{11, "ORDER #"}, {25, "JOINT #"}, {39, "X Disp."}, {52, "Y Disp."}, {65, "Z Rot."}});
    };
    st.show_row = [&](int k) {
        if (k <= nr0) {
            show_restraint_row(s, g.restraints, k, 13);
        } else {
            s.line_at(13, free_int(k));
        }
    };
    // New restraints are appended, so the order number alone tells them from the stored ones.
    st.is_new = [&](int k) { return k > nr0; };
    st.table.enter_row = [&](int k, bool correction) {
        enter_restraint_row(s, g.restraints, k, g.nj(), 13, correction);
    };
    stored_paged_entry(s, st);
}

void ModifySession::section_counts() {
    table_heading(9, kTitle);
    s.newline(3);
    texts_line(s, {{7, "# Rectangular Type Sections"}, {48, "# Other Types of Sections"}});
    texts_line(s, {{7, std::string(27, '~')}, {48, std::string(25, '~')}});
    int nrs = nrs0, nos = nos0;
    show_section_counts(s, nrs, nos);
    s.rule('_', 78);
    s.cursor_up(1);

    ConfirmedRow r;
    r.lines_below = 3;
    r.prompt_column = 32;
    r.enter_first = false;
    r.enter = [&] { enter_section_counts(s, nrs, nos, g.nm(), nrs0, nos0); };
    r.consistent = [&] { return section_types_agree(nrs, nos, g.nm()); };
    confirmed_row(s, r);
    // The other sections follow the rectangular ones: old members keep pointing at the same one.
    for (int m = 1; m <= nm0; ++m) {
        // With nrs0 = 2 raised to 3, an old member of type 4 moves to 5 while one of type 2 stays.
        // New members have no type to shift, so the loop ends at nm0. It stands after the
        // confirmation so that the shift is applied once, however often the counts were retyped.
        if (g.member(m).section > nrs0) g.member(m).section += nrs - nrs0;
    }
    g.rectangular.resize(static_cast<std::size_t>(nrs));
    g.other.resize(static_cast<std::size_t>(nos));
}

void ModifySession::sections() {
    const int nrs = g.nrs();
    if (nrs > 0) {
        StoredPagedTable st = stored_table(1, nrs, 18, 44, "SECTION TYPE :");
        st.table.heading = [&] {
            table_heading(20, "*** RECTANGULAR SECTIONS - 'KALDEX' ***");
            s.newline(2);
            texts_line(s, {{11, "SECTION TYPE"},
                           {37, std::string("B [") + cfg.section_unit() + "]"},
                           {60, std::string("H [") + cfg.section_unit() + "]"}});
            texts_line(s, {{11, std::string(12, '=')},
                           {35, std::string(10, '=')},
                           {59, std::string(8, '=')}});
        };
        // Turns a type number into its place in the vector. The callbacks below hold this lambda
        // by reference, which works because the table is run before the block ends.
        auto section = [&](int t) -> RectangularSection& {
            return g.rectangular.at(static_cast<std::size_t>(t - 1));
        };
        st.show_row = [&](int t) {
            if (t <= nrs0) {
                show_section_row(s, t, section(t).b, section(t).h);
            } else {
                s.line_at(15, free_int(t));
            }
        };
        st.is_new = [&](int t) { return t > nrs0; };
        st.table.enter_row = [&](int t, bool correction) {
            // A new type is entered with this flag false, a stored or already typed one with it
            // true, so only a correction builds on values the section already has.
            enter_section_row(s, t, section(t).b, section(t).h, correction);
        };
        stored_paged_entry(s, st);
    }
    if (g.nos() > 0) {
        StoredPagedTable st = stored_table(nrs + 1, nrs + g.nos(), 18, 44, "SECTION TYPE :");
        st.table.heading = [&] {
            table_heading(23, "*** OTHER SECTIONS - 'KALDEX' ***");
            s.newline(2);
            texts_line(s, {{11, "SECTION TYPE"},
                           {35, std::string("Inertia [") + cfg.length_unit() + "4]"},
                           {59, std::string("Area [") + cfg.length_unit() + "2]"}});
            texts_line(s, {{11, std::string(12, '=')},
                           {35, std::string(13, '=')},
                           {59, std::string(10, '=')}});
        };
        auto section = [&](int t) -> OtherSection& {
            return g.other.at(static_cast<std::size_t>(t - nrs - 1));
        };
        st.show_row = [&](int t) {
            // Compares the place within the other sections, not the running number. With 3
            // rectangular types now and nos0 = 1, type 4 is stored (4 - 3 = 1) and type 5 is new,
            // even if type 4 was type 3 when loaded.
            if (t - nrs <= nos0) {
                show_section_row(s, t, section(t).inertia, section(t).area);
            } else {
                s.line_at(15, free_int(t));
            }
        };
        st.is_new = [&](int t) { return t - nrs > nos0; };
        st.table.enter_row = [&](int t, bool correction) {
            enter_section_row(s, t, section(t).inertia, section(t).area, correction);
        };
        stored_paged_entry(s, st);
    }
}

void ModifySession::members() {
    StoredPagedTable st = stored_table(1, g.nm(), 14, 51, "MEMBER # :");
    st.table.heading = [&] {
        table_heading(27, "*** MEMBERS - 'KALDEX' ***");
        s.newline(2);
        texts_line(s, {{11, "MEMBER #"}, {28, "END JJ"}, {45, "END JK"}, {60, "Section Type"}});
        texts_line(s, {{11, std::string(9, '=')},
                       {26, std::string(10, '=')},
                       {43, std::string(10, '=')},
                       {60, std::string(12, '=')}});
    };
    st.show_row = [&](int m) {
        if (m <= nm0) {
            // The section type shown for a stored member is the one section_counts has already
            // shifted, so it matches the numbers in the section tables.
            show_member_row(s, g.members, m, 13);
        } else {
            s.line_at(13, free_int(m));
        }
    };
    st.is_new = [&](int m) { return m > nm0; };
    st.table.enter_row = [&](int m, bool correction) {
        MemberRowRules rules;
        rules.number_column = 13;
        rules.nj = g.nj();
        rules.section_types = g.nrs() + g.nos();
        // New members are entered without defaults; a correction starts from the values in the
        // row.
        rules.with_defaults = correction;
        enter_member_row(s, g.members, m, rules);
    };
    stored_paged_entry(s, st);
}

void ModifySession::pinned_members() {
    table_heading(9, kTitle);
    s.newline(3);
    s.line_at(31, "# Pinned Members");
    s.line_at(31, std::string(16, '~'));
    int np = np0;
    s.line_at(37, free_int(np));
    s.rule('_', 78);
    s.cursor_up(1);
    ConfirmedRow r;
    r.lines_below = 3;
    r.prompt_column = 30;
    r.enter_first = false;
    r.enter = [&] { enter_pinned_count(s, np, g.nm(), np0); };
    confirmed_row(s, r);
    g.pinned.resize(static_cast<std::size_t>(np));
    // Reached with 0 only if the stored frame had none either, as np0 is the least count accepted.
    // There are then no rows to show.
    if (np == 0) return;

    StoredPagedTable st = stored_table(1, np, 18, 50, "ORDER # :");
    st.table.heading = [&] {
        table_heading(24, "*** PINNED MEMBERS - 'KALDEX' ***");
        s.newline();
        s.line_at(26, "[1] = PINNED  ,  [0] = FIXED");
        s.newline();
        texts_line(
            s, {{1, "ORDER #"}, {15, "MEMBER #"}, {31, "JJ / JK"}, {50, "END JJ"}, {70, "END JK"}});
        texts_line(s, {{1, std::string(7, '=')},
                       {15, std::string(9, '=')},
                       {30, std::string(9, '=')},
                       {47, std::string(12, '=')},
                       {67, std::string(12, '=')}});
    };
    st.show_row = [&](int k) {
        if (k <= np0) {
            show_pinned_row(s, g.pinned, g.members, k);
        } else {
            s.line_at(2, free_int(k));
        }
    };
    st.is_new = [&](int k) { return k > np0; };
    st.table.enter_row = [&](int k, bool correction) {
        enter_pinned_row(s, g.pinned, g.members, k, correction);
    };
    stored_paged_entry(s, st);
}

// Completes the frame, works out all changes in memory and then writes them in one commit. The
// order of the steps matters, as the comparison with the old file has to come before the commit
// that replaces it.
ProgramName ModifySession::finish() {
    s.erase();
    s.newline(5);
    s.line_at(26, "*** END OF SESSION ***");
    s.newline();
    derive(g, cfg);
    // Every load file is read and renumbered in memory first: a damaged one stops the program
    // before anything is written.
    std::vector<PendingLoadRewrite> loads;
    // Without added joints the old joint numbers still hold, so the load files are neither read
    // nor rewritten.
    if (!chosen.empty()) loads = prepare_load_rewrites(cfg, nj0, nm0, renumbering);
    // The geometry and the renumbered load files take effect together, and a changed frame
    // takes the results worked out from the old one with it.
    FileSet changes(cfg);
    const std::string text = geometry_text(g);
    // Added joints count as a change at once, without reading the old file. Otherwise the new text
    // is compared with the stored one, and a session that ends with the same text keeps the
    // frame's results.
    const bool changed = !chosen.empty() || read_file(geometry_file(cfg)) != text;
    changes.replace(geometry_file(cfg), text);
    if (changed) drop_frame_results(changes, cfg);
    if (!chosen.empty()) {
        s.erase();
        s.newline(5);
        s.line_at(25, "*** REORDERING JOINTS ***");
        add_load_rewrites(changes, cfg, loads);
    }
    changes.commit();
    s.newline(2);
    s.line_at(22, "*** VERIFYING GEOMETRY DATA ***");
    return programs::kGeometryVerification;
}

}  // namespace

// Reads the geometry before any session exists, because the counts in it are the session's lower
// limits. A DataError shows its message under the title and returns to the menu; other errors pass
// on to the caller.
ProgramName geometry_modification(Environment& env) {
    Screen s(env.console, env.config, kEntryStyle);
    Geometry g;
    try {
        g = read_geometry(geometry_file(env.config));
    } catch (const DataError& e) {
        title_screen(s);
        report_unreadable_geometry(s, e.what(), kMenuColumn);
        return programs::kMenu;
    }
    // `g` is copied on purpose of order: the initialisers run from left to right, so moving it
    // into the session would empty it before the counts after it are read.
    ModifySession m{s, env.config, g, g.nm(), g.nj(), g.nr(), g.nrs(), g.nos(), g.np(), {}, {}};
    return run_screens(m);
}

}  // namespace kaldex::geometry
